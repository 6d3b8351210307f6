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
    EXPECT_EQ(t.GetPixel(0, 0), glm::vec4(1));
    EXPECT_EQ(t.GetPixel(-1, 0), glm::vec4(0));
    EXPECT_NE(Texture2D(1, 1).id(), t.id());
}
