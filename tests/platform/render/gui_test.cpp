/*
 * Runs scripts whose `OnGUI` draws pictures, labels and buttons, then checks the items left in
 * `Gui::drawList()` and the clicks the buttons reported. GUI rectangles count y down from the top,
 * while the draw list and the host's input count it up from the bottom, so expected values are
 * flipped by the screen height. Input given to the host is followed by a `Step`, which runs
 * `OnGUI` and lets the buttons react. One further test checks texture pixels without stepping a
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/render/gui.h"
#include "platform/render/texture2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "tests/support/headless_test.h"

using namespace platform;

namespace {

struct Drawer : Script {
    Texture2D* image = nullptr;
    // Turned off, the script still runs but draws nothing, which shows whether old items survive
    // into the next frame.
    bool draw = true;
    void OnGUI() override {
        if (!draw) return;
        Gui::DrawTexture({10, 20, 100, 50}, image);
        Gui::DrawTexture({0, 0, 5, 5}, nullptr);
        Gui::Label({10, 20, 100, 50}, "");
        Gui::Label({10, 20, 100, 50}, "Rewarded Video", Gui::buttonStyle());
    }
};

}  // namespace

class GuiTest : public axe_test::HeadlessTest {};

TEST_F(GuiTest, OnGuiCallsBecomeOneFramesItemsFromTheBottomLeft) {
    host->SetScreenSize(400, 800);
    // The script keeps only a pointer, so the texture has to outlive each `Step` that draws it.
    Texture2D image(8, 8);
    auto* d = GameObject::Create("Drawer")->AddComponent<Drawer>();
    d->image = &image;
    Gui::buttonStyle().fontSize = 30;  // the shared style, changed in place, counts at once
    Step();
    const UiDrawList& list = Gui::drawList();
    ASSERT_EQ(list.layers.size(), 1u);
    const auto& items = list.layers[0].items;
    ASSERT_EQ(items.size(), 2u);  // no picture and no text draw nothing
    EXPECT_EQ(items[0].texture, &image);
    // 20 px from the top of an 800 px screen, 50 high: 730 from the bottom.
    EXPECT_EQ(items[0].rect, (Rect{10, 730, 100, 50}));
    EXPECT_EQ(items[1].kind, UiItem::Kind::Text);
    EXPECT_EQ(items[1].text, "Rewarded Video");
    EXPECT_EQ(items[1].fontSize, 30);
    EXPECT_EQ(items[1].alignment, TextAnchor::MiddleCenter);

    d->draw = false;
    Step();
    // The layer itself stays; only its items are gone.
    EXPECT_TRUE(Gui::drawList().layers.at(0).items.empty());
}

TEST_F(GuiTest, TexturePixelsStayInsideThePicture) {
    Texture2D t(2, 2);
    const std::uint64_t v = t.version();
    t.SetPixel(1, 0, {1, 0, 0, 0.5f});
    t.SetPixel(2, 0, {0, 1, 0, 1});  // outside: ignored
    t.Apply();
    EXPECT_GT(t.version(), v);
    EXPECT_NEAR(t.GetPixel(1, 0).a, 0.5f, 0.01f);
    // A pixel never written is opaque white, while reading outside the picture, as below, gives
    // all zeros.
    EXPECT_EQ(t.GetPixel(0, 0), glm::vec4(1));
    EXPECT_EQ(t.GetPixel(-1, 0), glm::vec4(0));
    EXPECT_NE(Texture2D(1, 1).id(), t.id());
}

namespace {

// Two buttons, one on top of the other's right half; records the frames each one reports.
struct ButtonPanel : Script {
    bool drawFirst = true;
    std::vector<std::string> clicks;
    void OnGUI() override {
        // The buttons span x 100 to 300 and 200 to 400, so they share 200 to 300. With `drawFirst`
        // false the `&&` skips the call altogether, and for that frame the button does not exist.
        if (drawFirst && Gui::Button({100, 100, 200, 100}, "Get Award")) clicks.push_back("award");
        if (Gui::Button({200, 100, 200, 100}, "Cancel")) clicks.push_back("cancel");
    }
};

}  // namespace

class GuiButtonTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        host->SetScreenSize(600, 1000);
        panel = GameObject::Create("Panel")->AddComponent<ButtonPanel>();
        // One frame is run up front, so the buttons have been drawn before a test sends input or
        // reads the draw list.
        Step();
    }
    // GUI coordinates (y down) to the input's (y up) on this 1000 px high screen.
    static glm::vec2 At(float x, float yDown) { return {x, 1000 - yDown}; }
    ButtonPanel* panel = nullptr;
};

TEST_F(GuiButtonTest, ClicksWhenAPressThatBeganOnItEndsOverIt) {
    struct Case {
        const char* name;
        glm::vec2 press, release;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"on the first", At(120, 150), At(150, 160), {"award"}},
        {"overlap: the first called takes it", At(250, 150), At(250, 150), {"award"}},
        {"only the second", At(350, 150), At(390, 190), {"cancel"}},
        {"released off it", At(120, 150), At(120, 400), {}},
        {"pressed off it", At(120, 400), At(120, 150), {}},
        {"slid to the other", At(120, 150), At(350, 150), {}},
    };
    for (const Case& c : cases) {
        panel->clicks.clear();
        host->MouseDown(c.press);
        Step();
        EXPECT_TRUE(panel->clicks.empty()) << c.name << ": nothing before the release";
        host->MouseUp(c.release);
        Step();
        // The extra frame would expose a click reported late or twice, since the whole list is
        // compared.
        Step();
        EXPECT_EQ(panel->clicks, c.clicks) << c.name;
    }
}

TEST_F(GuiButtonTest, FingersPressToo_ACancelledTouchClicksNothing) {
    host->TouchDown(3, At(120, 150));
    Step();
    host->TouchUp(3, At(120, 150));
    Step();
    EXPECT_EQ(panel->clicks, std::vector<std::string>{"award"});

    panel->clicks.clear();
    host->TouchDown(4, At(120, 150));
    Step();
    // The touch ends over the button, yet a cancel must not count as a release.
    host->TouchCancel(4);
    StepFrames(2);
    EXPECT_TRUE(panel->clicks.empty());
}

TEST_F(GuiButtonTest, APressLeftBehindByAVanishedButtonDoesNotClickLater) {
    host->MouseDown(At(120, 150));
    Step();
    panel->drawFirst = false;  // the press's button is gone when the release comes
    host->MouseUp(At(120, 150));
    Step();
    panel->drawFirst = true;
    // This press starts below both buttons and ends on the first, so only a press remembered from
    // before could produce a click.
    host->MouseDown(At(120, 600));
    Step();
    host->MouseUp(At(120, 150));
    StepFrames(2);
    EXPECT_TRUE(panel->clicks.empty());
}

TEST_F(GuiButtonTest, DrawsItsBackgroundDarkerWhilePressedAndItsLabelOverIt) {
    // Reads the list afresh on each call, so it can be used before and after a `Step`. Index 0 is
    // the first button's background and 1 the second's.
    auto backgrounds = [] {
        std::vector<glm::vec4> colours;
        for (const UiItem& item : Gui::drawList().layers.at(0).items)
            if (item.kind == UiItem::Kind::Rect) colours.push_back(item.color);
        return colours;
    };
    const auto& items = Gui::drawList().layers.at(0).items;
    // Each button adds a background and then its label, so the text lands on top.
    ASSERT_EQ(items.size(), 4u);
    // Flipped on the 1000 px screen: 1000 - 100 - 100 = 800.
    EXPECT_EQ(items[0].rect, (Rect{100, 800, 200, 100}));
    EXPECT_EQ(items[1].text, "Get Award");
    EXPECT_EQ(items[1].alignment, TextAnchor::MiddleCenter);
    const glm::vec4 normal = backgrounds()[0];
    EXPECT_EQ(backgrounds()[1], normal);

    host->MouseDown(At(120, 150));
    Step();
    EXPECT_LT(backgrounds()[0].r, normal.r);
    // Only the pressed button darkens; the other keeps its colour.
    EXPECT_EQ(backgrounds()[1], normal);
}
