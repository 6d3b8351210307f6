/*
 * Checks the draw lists made from UI canvases: what is drawn, in which order, where and in which
 * colour. Overlay canvases share one layer in screen pixels, while world canvases go through a
 * camera into a depth-tested layer. Tests build a small tree of widgets, often run a frame so that
 * layout and widget state settle, and then inspect the resulting items. Later changes to fills,
 * alpha or the tree are usually checked without another frame, since building the list must pick
 * them up by itself.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_draw_builder.h"
#include "platform/render/texture2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;

namespace {

// Where an item's rectangle lands in its layer's units (axis-aligned items only).
Rect Placed(const UiItem& item) {
    // Two opposite corners are enough while the item is not rotated; a turned item would give a
    // wrong width and height.
    const glm::vec4 lo = item.transform * glm::vec4(item.rect.x, item.rect.y, 0, 1);
    const glm::vec4 hi = item.transform * glm::vec4(item.rect.xMax(), item.rect.yMax(), 0, 1);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

}  // namespace

class CanvasDrawBuilderTest : public axe_test::UiTest {
protected:
    // Builds a new list on each call and runs no frame, so it shows the widgets as they stand. A
    // list without layers becomes an empty vector, which lets tests check for nothing drawn
    // without indexing a missing layer.
    std::vector<UiItem> Overlay() {
        UiDrawList list;
        CanvasDrawBuilder::AddOverlayCanvases(list, Screen::width(), Screen::height());
        return list.layers.empty() ? std::vector<UiItem>{} : list.layers.at(0).items;
    }
    // Null when the object has no Image, so callers pass boxes that carry one.
    static Image* ImageOf(GameObject* go) { return go->GetComponent<Image>(); }
};

TEST_F(CanvasDrawBuilderTest, OverlayCanvasesBecomeOneScreenLayerInSortOrderAndScaledPixels) {
    host->SetScreenSize(540, 960);
    // Made first but given the higher order, so creation order alone would put it in the wrong
    // place.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* scaled = MakeCanvas("Scaled", 0);
    scaled->gameObject()->AddComponent<CanvasScaler>();  // 1080x1920 reference: half size here
    MakeCanvas("World", 9, RenderMode::WorldSpace);
    GameObject* a = MakeBox("Panel", scaled, 100, 200, 400, 300);
    ImageOf(a)->color = {0.2f, 0.4f, 0.6f, 1};
    MakeBox("OnTop", top, 10, 10, 20, 20);
    Step();

    UiDrawList list;
    CanvasDrawBuilder::AddOverlayCanvases(list, 540, 960);
    ASSERT_EQ(list.layers.size(), 1u);
    EXPECT_FALSE(list.layers[0].depthTest);
    const auto& items = list.layers[0].items;
    // One panel from each overlay canvas; the world canvas adds nothing although its order is the
    // highest.
    ASSERT_EQ(items.size(), 2u);
    // Half scale turns 100, 200, 400, 300 into 50, 100, 200, 150. The other canvas has no scaler
    // and keeps its pixels.
    ExpectRect(Placed(items[0]), {50, 100, 200, 150});
    EXPECT_EQ(items[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    ExpectRect(Placed(items[1]), {10, 10, 20, 20});  // the higher order comes later, over it

    // Clip space of the layer: the panel's lower-left corner in pixels of a 540x960 screen.
    const glm::vec4 clip = list.layers[0].toClip * glm::vec4(50, 100, 0, 1);
    // Clip space runs from -1 to 1 over the screen, so a pixel is divided by half the size and
    // lowered by 1: 50 / 270 - 1 is about -0.81, and 100 / 480 - 1 about -0.79.
    EXPECT_NEAR(clip.x, 50.0f / 270 - 1, 1e-4f);
    EXPECT_NEAR(clip.y, 100.0f / 480 - 1, 1e-4f);

    UiDrawList none;
    top->SetEnabled(false);
    scaled->SetEnabled(false);
    CanvasDrawBuilder::AddOverlayCanvases(none, 540, 960);
    // With no enabled overlay canvas not even an empty layer is added.
    EXPECT_TRUE(none.layers.empty());
}

TEST_F(CanvasDrawBuilderTest, WidgetStateShowsInTheDrawnColours) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* group = MakeBox("Group", canvas, 0, 0, 1080, 1920);
    ImageOf(group)->color = {1, 1, 1, 0.5f};
    auto* cg = group->AddComponent<CanvasGroup>();
    cg->alpha = 0.5f;
    GameObject* buttonObj = MakeBox("Button", group, 100, 100, 200, 100);
    auto* button = buttonObj->AddComponent<Button>();
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    GameObject* toggleObj = MakeBox("Toggle", group, 400, 100, 100, 100);
    GameObject* check = MakeBox("Check", toggleObj, 0, 0, 100, 100);
    auto* toggle = toggleObj->AddComponent<Toggle>();
    // The toggle shows or hides this graphic with its state, which accounts for the fourth item
    // below and its later absence.
    toggle->graphic = Ref<Graphic>(ImageOf(check));
    Step();

    auto items = Overlay();
    ASSERT_EQ(items.size(), 4u);
    // 0.5 from the image times 0.5 from the group is 0.25.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);  // its own alpha times its group's
    // The white button image keeps its colour, and only the group's 0.5 reaches its alpha.
    EXPECT_EQ(items[1].color, glm::vec4(1, 1, 1, 0.5f));

    // The point lies inside the button, which covers 100-300 by 100-200, and the next frame turns
    // the press into the pressed colour.
    host->MouseDown({150, 150});
    toggle->SetIsOn(false);
    Step();
    items = Overlay();
    ASSERT_EQ(items.size(), 3u);  // the checkmark of a toggle that is off is not drawn
    // White times the pressed grey gives 0.5 in each colour channel; the alpha of 0.5 comes from
    // the group.
    EXPECT_EQ(items[1].color, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));

    cg->alpha = 0;
    // Items that would be fully transparent are left out of the list instead of being drawn
    // invisibly.
    EXPECT_TRUE(Overlay().empty());
}

TEST_F(CanvasDrawBuilderTest, TextCarriesItsCaseStyleAndLayout) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeBox("Title", canvas, 0, 0, 300, 80);
    // Switches off the box's own picture, so the text is the only item left.
    go->GetComponent<Image>()->SetEnabled(false);
    auto* text = go->AddComponent<Text>();
    text->text = "Game over";
    text->textCase = Text::Case::Upper;
    text->fontSize = 48;
    text->fontStyle = FontStyle::BoldAndItalic;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 0, 0, 1};
    Step();

    auto items = Overlay();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, UiItem::Kind::Text);
    // The case change is applied to the drawn text; the component's own string is not what reaches
    // the list.
    EXPECT_EQ(items[0].text, "GAME OVER");
    EXPECT_EQ(items[0].fontSize, 48);
    EXPECT_TRUE(items[0].bold);
    EXPECT_EQ(items[0].alignment, TextAnchor::MiddleCenter);
    ExpectRect(Placed(items[0]), {0, 0, 300, 80});

    text->text.clear();
    // Text with nothing to write adds no item.
    EXPECT_TRUE(Overlay().empty());
}

TEST_F(CanvasDrawBuilderTest, FilledImagesCutTheirRectangleAndPicture) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = ImageOf(MakeBox("Bar", canvas, 0, 0, 200, 100));
    image->type = Image::Type::Filled;
    // The rectangle and its uv are cut by the same fraction, so the picture is cropped rather than
    // squeezed. For a quarter fill from the right, 200 * 0.25 = 50 wide, starting at 150, with uv
    // from 0.75. Origin 1 means the far end, right or top.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect placed, uv;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 50}, {0, 0, 1, 0.5f}},
        {Image::FillMethod::Vertical, 1, 0.5f, {0, 50, 200, 50}, {0, 0.5f, 1, 0.5f}},
        {Image::FillMethod::Horizontal, 0, 7.0f, {0, 0, 200, 100}, {0, 0, 1, 1}},  // clamped to whole
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        auto items = Overlay();
        ASSERT_EQ(items.size(), 1u);
        ExpectRect(Placed(items[0]), c.placed);
        ExpectRect(items[0].uv, c.uv);
        // A sweep of 0 marks an item that is not cut radially; straight fills are done by the
        // rectangle alone.
        EXPECT_EQ(items[0].radialFill.w, 0.0f);
    }
    image->fillAmount = 0;
    EXPECT_TRUE(Overlay().empty());
    image->fillAmount = std::nanf("");
    EXPECT_EQ(Overlay().size(), 1u);  // a broken amount shows the whole picture
}

TEST_F(CanvasDrawBuilderTest, RadialFillsStartAtTheirOriginAndTurnTheirWay) {
    constexpr float pi = std::numbers::pi_v<float>;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = ImageOf(MakeBox("Ring", canvas, 0, 0, 100, 100));
    image->type = Image::Type::Filled;
    image->fillAmount = 0.5f;
    // The centre is given with the rectangle running from -1 to 1 on both axes, so (0, 0) is its
    // middle and (-1, -1) its lower-left corner. The sweep is the fill amount times the method's
    // full angle, negative when clockwise: half of 360 degrees is pi, half of 180 is pi / 2 and
    // half of 90 is pi / 4. Origin 6 wraps to 2, the upper-right corner.
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        glm::vec4 radial;  // centre, start, signed sweep
    };
    const Case cases[] = {
        {Image::FillMethod::Radial360, 0, true, {0, 0, -pi / 2, -pi}},
        {Image::FillMethod::Radial360, 2, false, {0, 0, pi / 2, pi}},
        {Image::FillMethod::Radial180, 0, true, {0, -1, pi, -pi / 2}},  // from the left, over the top
        {Image::FillMethod::Radial90, 0, false, {-1, -1, 0, pi / 4}},   // from the bottom edge, upward
        {Image::FillMethod::Radial90, 6, false, {1, 1, -pi, pi / 4}},   // origins wrap round
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        auto items = Overlay();
        ASSERT_EQ(items.size(), 1u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(items[0].radialFill[i], c.radial[i], 1e-5f) << int(c.method) << " " << i;
    }
}

TEST_F(CanvasDrawBuilderTest, SliderFillAndPicturesFollowTheWidget) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* track = MakeBox("Slider", canvas, 100, 100, 400, 40);
    GameObject* fill = MakeBox("Fill", track, 0, 0, 0, 0);
    auto* slider = track->AddComponent<Slider>();
    // The cast relies on UI objects having a RectTransform as their transform; on a plain object
    // it would be invalid.
    slider->fillRect = Ref<RectTransform>(static_cast<RectTransform*>(&fill->transform()));
    slider->SetValue(0.75f);
    auto picture = std::make_shared<Texture2D>(2, 1);  // twice as wide as high
    Image* icon = ImageOf(MakeBox("Icon", canvas, 600, 100, 100, 100));
    icon->texture = picture;
    icon->preserveAspect = true;
    icon->cornerRadius = 12;
    Step();

    auto items = Overlay();
    ASSERT_EQ(items.size(), 3u);
    // The fill box was made with no size; the slider stretches it to 0.75 * 400 = 300 and the
    // track's full height.
    ExpectRect(Placed(items[1]), {100, 100, 300, 40});
    // The item carries a plain pointer, equal to the one held by the shared pointer here.
    EXPECT_EQ(items[2].texture, picture.get());
    EXPECT_EQ(items[2].radius, 12);
    // A picture twice as wide as high fits a 100x100 box at 100x50, and the spare 50 is split
    // evenly, moving it up 25 to y 125.
    ExpectRect(Placed(items[2]), {600, 125, 100, 50});
}

TEST_F(CanvasDrawBuilderTest, WorldCanvasesAreDepthTestedFartherFirstAndLeaveOutWhatTheCameraCannotSee) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();  // at the origin looking down +Z
    // Makes a world canvas 1 wide and 0.2 high, centred on the given point, with a fill covering
    // it. The layer goes on the canvas object, which is what the culling check below depends on.
    auto bar = [&](const char* name, glm::vec3 at, int layer = 0) {
        Canvas* c = MakeCanvas(name, 0, RenderMode::WorldSpace);
        auto* rt = static_cast<RectTransform*>(c->transform());
        rt->SetSizeDelta({1, 0.2f});
        rt->SetPosition(at);
        c->gameObject()->SetLayer(layer);
        GameObject* fill = MakeBox(std::string(name) + "Fill", c, 0, 0, 1, 0.2f);
        ImageOf(fill)->color = {0, 1, 0, 1};
        return fill;
    };
    bar("Near", {0, 0, 5});
    bar("Far", {0.5f, 0, 20});
    bar("Behind", {0, 0, -5});
    // At 50 across and 5 ahead it is about 84 degrees off the axis, well outside the view.
    bar("Aside", {50, 0, 5});
    bar("Hidden", {0, 0, 6}, 3);
    // Clears bit 3, so "Hidden" is left out although it stands right in front of the camera.
    camera->cullingMask = ~(1u << 3);
    Step();

    UiDrawList list;
    CanvasDrawBuilder::AddWorldCanvases(list, *camera);
    ASSERT_EQ(list.layers.size(), 1u);
    const UiLayer& layer = list.layers[0];
    EXPECT_TRUE(layer.depthTest);
    // Only "Near" and "Far" remain, sorted by distance and not by creation: "Far" was made second
    // but comes first, so the nearer bar is drawn over it.
    ASSERT_EQ(layer.items.size(), 2u);
    // The far bar's fill sits 0.5 right of its canvas centre, half a bar left of it at x 0.
    const Rect far = Placed(layer.items[0]);
    EXPECT_NEAR(far.x, 0.0f, 1e-4f);
    EXPECT_NEAR(far.width, 1.0f, 1e-4f);
    // The item's transform leads to world space and the layer's matrix on to clip space, so the
    // result must be divided by w before it is compared.
    const glm::vec4 nearCentre = layer.toClip * layer.items[1].transform * glm::vec4(layer.items[1].rect.center(), 0, 1);
    EXPECT_NEAR(nearCentre.x / nearCentre.w, 0.0f, 1e-4f);  // straight ahead: the middle of the view
    // Below 1 means in front of the far plane.
    EXPECT_LT(nearCentre.z / nearCentre.w, 1.0f);

    UiDrawList overlay;
    CanvasDrawBuilder::AddOverlayCanvases(overlay, 1080, 1920);
    // World canvases belong to the camera's list alone, so the overlay list gets no layer from
    // them.
    EXPECT_TRUE(overlay.layers.empty());
    camera->transform()->SetEulerAngles({0, 180, 0});  // turned away from all of them but "Behind"
    UiDrawList turned;
    CanvasDrawBuilder::AddWorldCanvases(turned, *camera);
    ASSERT_EQ(turned.layers.size(), 1u);
    // After the half turn the view is down -z, where only the bar at z -5 stands.
    EXPECT_EQ(turned.layers[0].items.size(), 1u);
}

// What a canvas draws is cached between frames; every kind of tree change must still show in the
// next list, and group alphas, which change without the tree, must show at once.
TEST_F(CanvasDrawBuilderTest, CachedDrawOrderFollowsEveryChangeOfTheTree) {
    host->SetScreenSize(540, 960);
    Canvas* canvas = MakeCanvas("Canvas");
    Canvas* other = MakeCanvas("Other", 1);
    GameObject* a = MakeBox("A", canvas, 0, 0, 10, 10);
    GameObject* b = MakeBox("B", canvas, 20, 0, 10, 10);
    Step();
    // Names each item by its left edge, in drawing order: A is at 0, B at 20, and C, placed 5
    // inside A, at 5. No frame is run, so the list itself must notice a change.
    auto xs = [&] {
        std::vector<float> out;
        for (const UiItem& item : Overlay()) out.push_back(Placed(item).x);
        return out;
    };
    EXPECT_EQ(xs(), (std::vector<float>{0, 20}));

    b->transform().SetAsFirstSibling();
    EXPECT_EQ(xs(), (std::vector<float>{20, 0})) << "sibling order";
    GameObject* c = MakeBox("C", a, 5, 0, 1, 1);  // child of A: drawn right after it
    EXPECT_EQ(xs(), (std::vector<float>{20, 0, 5})) << "added element";
    a->SetActive(false);
    // C goes with its parent A, which leaves B alone.
    EXPECT_EQ(xs(), (std::vector<float>{20})) << "deactivated subtree";
    a->SetActive(true);
    ImageOf(c)->SetEnabled(false);
    EXPECT_EQ(xs(), (std::vector<float>{20, 0})) << "disabled graphic";
    // Passing false keeps the local placement, so B stays at x 20 in its new canvas. That canvas
    // has order 1 and is drawn after the first, which puts A in front of B in the list again.
    b->transform().SetParent(other->transform(), false);
    EXPECT_EQ(xs(), (std::vector<float>{0, 20})) << "moved to the later canvas";

    auto* group = a->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // A is now the first item, so its alpha is the one read here and in the checks that follow.
    EXPECT_FLOAT_EQ(Overlay().at(0).color.a, 0.5f) << "new group";
    group->alpha = 0.25f;
    EXPECT_FLOAT_EQ(Overlay().at(0).color.a, 0.25f) << "alpha changed in place";
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    // Nested groups multiply: 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(Overlay().at(0).color.a, 0.125f) << "group above";
    group->ignoreParentGroups = true;
    // Only the group's own 0.25 counts, as the outer 0.5 is no longer taken in.
    EXPECT_FLOAT_EQ(Overlay().at(0).color.a, 0.25f) << "parents ignored";
    group->SetEnabled(false);
    // A disabled group drops out altogether, its ignore setting included, so the outer 0.5 applies
    // to A again.
    EXPECT_FLOAT_EQ(Overlay().at(0).color.a, 0.5f) << "group disabled";
}
