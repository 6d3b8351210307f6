/*
 * Checks how UI rectangles are placed from anchors, pivot, size delta and anchored position, and
 * how canvas scaling maps them to pixels. Most tests build a small parent and child tree, change
 * one property and compare world corners worked out by hand. The rule behind the numbers is that a
 * side is the anchor span of the parent plus the size delta, and that the pivot sits at the anchor
 * point plus the anchored position. The last test calls the scaler's calculation alone, without a
 * scene.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/ui/canvas_scaler.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;

namespace {

// The object is created with a RectTransform as its transform, which is what makes the downcast
// valid. Parenting with false keeps local values, so the new rectangle is placed relative to its
// parent.
RectTransform* MakeRect(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    if (parent) go->transform().SetParent(parent, false);
    return static_cast<RectTransform*>(&go->transform());
}

// Corners run from lower-left (0) through upper-left (1) to upper-right (2). Index 1 is checked as
// well because the two opposite corners alone would not reveal a reversed order.
void ExpectCorners(const RectTransform& rt, glm::vec2 lowerLeft, glm::vec2 upperRight) {
    const auto c = rt.worldCorners();
    EXPECT_NEAR(c[0].x, lowerLeft.x, 1e-3f);
    EXPECT_NEAR(c[0].y, lowerLeft.y, 1e-3f);
    EXPECT_NEAR(c[2].x, upperRight.x, 1e-3f);
    EXPECT_NEAR(c[2].y, upperRight.y, 1e-3f);
    EXPECT_NEAR(c[1].x, lowerLeft.x, 1e-3f);  // upper-left
    EXPECT_NEAR(c[1].y, upperRight.y, 1e-3f);
}

}  // namespace

class RectTransformTest : public axe_test::UiTest {};

TEST_F(RectTransformTest, LaysOutInsideTheParentByAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        glm::vec2 lowerLeft, upperRight;  // world, parent spans (-500,-250)..(500,250)
    };
    // First case: the pivot lands at (10,20), and half of 100x50 on each side gives (-40,-5) to
    // (60,45). Second: 1000 - 20 = 980 wide and 500 - 40 = 460 high, centred. Last: full width,
    // with the pivot on the bottom edge at -250 + 10 = -240.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-40, -5}, {60, 45}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-490, -230}, {490, 230}},
        {"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {80, 30}, {-5, -5}, {415, 215}, {495, 245}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 10}, {-500, -240}, {500, -140}},
    };
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta({1000, 500});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases pile up as siblings under one parent, which is harmless because a sibling does
        // not affect the layout of another.
        RectTransform* rt = MakeRect(c.name, parent);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectCorners(*rt, c.lowerLeft, c.upperRight);
        // Reading the value back shows that the layout did not rewrite what was set.
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
        EXPECT_FLOAT_EQ(rt->rect().width, c.upperRight.x - c.lowerLeft.x);
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndRestretchesChildren) {
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta({1000, 500});
    RectTransform* fill = MakeRect("Fill", parent);
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    RectTransform* corner = MakeRect("Corner", fill);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({10, 10});
    corner->SetAnchoredPosition({-5, -5});

    // The child fill becomes 400x200 around the origin, so its upper-right corner is (200,100).
    // The grandchild's pivot goes to (195,95), which shows that the resize travels down two
    // levels.
    parent->SetSizeDelta({400, 200});
    EXPECT_FLOAT_EQ(fill->rect().width, 400);
    ExpectCorners(*corner, {190, 90}, {200, 100});  // pivot in its middle, 5 in from the corner
    EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-5, -5));

    parent->SetPivot({0, 0});  // the parent's rectangle now starts at its origin
    ExpectCorners(*fill, {0, 0}, {400, 200});
    ExpectCorners(*corner, {390, 190}, {400, 200});
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta({200, 200});
    RectTransform* rt = MakeRect("Dot", parent);
    rt->SetAnchors({0, 0}, {0, 0});
    // The parent's lower-left corner is (-100,-100), so the distance from the anchor is (30 + 100,
    // 40 + 100) = (130,140).
    rt->SetPosition({30, 40, 0});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(130, 140));
    parent->SetSizeDelta({400, 400});  // anchored to the lower-left, which moved by (-100, -100)
    // The anchored 130 is what stays fixed: the corner is now at -200, and -200 + 130 = -70.
    EXPECT_NEAR(rt->position().x, -70, 1e-4f);
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta({100, 100});
    RectTransform* rt = MakeRect("Panel", parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // The parent spans -50 to 50, so the lower-left goes to (-40,-30). The next call moves the
    // upper-right to (45,35) and has to leave that first corner alone, although both edges share
    // one size delta and one anchored position.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-5, -15});
    ExpectCorners(*rt, {-40, -30}, {45, 35});
    EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), glm::vec2(-5, -15));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPositionAsAsked) {
    RectTransform* a = MakeRect("A");
    a->SetSizeDelta({100, 100});
    RectTransform* b = MakeRect("B");
    b->SetSizeDelta({300, 300});
    b->SetLocalPosition({500, 0, 0});
    RectTransform* child = MakeRect("Child", a);
    child->SetAnchoredPosition({10, 0});
    // With true the world place stays and the anchored position is recomputed: world x is 10, the
    // centre of B is at 500, so it becomes -490.
    child->SetParent(b, true);
    EXPECT_NEAR(child->position().x, 10, 1e-4f);
    EXPECT_NEAR(child->anchoredPosition().x, -490, 1e-3f);

    RectTransform* corner = MakeRect("Corner", a);
    corner->SetAnchors({0, 0}, {0, 0});  // lower-left of A: (-50, -50)
    corner->SetAnchoredPosition({5, 5});
    corner->SetParent(b, false);  // lower-left of B: (350, -150) in the world
    EXPECT_EQ(corner->anchoredPosition(), glm::vec2(5, 5));
    EXPECT_NEAR(corner->position().x, 355, 1e-3f);
    EXPECT_NEAR(corner->position().y, -145, 1e-3f);
}

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreenInPixelsThroughItsScaler) {
    host->SetScreenSize(540, 960);
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->gameObject()->AddComponent<CanvasScaler>();
    // No frame has been stepped since the canvas was made, so it is fitted to the screen by hand
    // before its size is read.
    Canvas::UpdateAll();
    // 540 of 1080 and 960 of 1920 both give 0.5. The canvas still measures 1080 units across, so
    // layouts are written in reference units.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 1080);
    RectTransform* rt = MakeRect("TopRight", canvas->transform());
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({200, 100});
    ExpectCorners(*rt, {440, 910}, {540, 960});  // 200x100 canvas units = 100x50 pixels

    host->SetScreenSize(1080, 1920);
    Step();  // canvases refit before the frame's pointer events
    ExpectCorners(*rt, {880, 1820}, {1080, 1920});
}

// A plain TEST without the fixture: the factor depends on the scaler's settings and the size
// passed in, so no host or canvas is needed.
TEST(CanvasScalerTest, MatchesWidthHeightOrABlendInLogSpace) {
    CanvasScaler scaler;
    const glm::vec2 square(1080, 1080);  // 1x by width, 0.5625x by height
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match, expected;
    };
    // A match of 0.5 gives the square root of 1 * 0.5625, which is 0.75; a linear blend would give
    // 0.78125. Expand takes the smaller of the two ratios and Shrink the larger.
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 0.5625f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.75f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 7.0f, 0.5625f},  // clamped to 1
        {CanvasScaler::ScreenMatchMode::Expand, 0.0f, 0.5625f},
        {CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(square), c.expected, 1e-5f);
    }
    // A reference width of zero cannot be divided by, so the result falls back to 1.
    scaler.referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(square), 1.0f);  // bad reference: no scaling
}
