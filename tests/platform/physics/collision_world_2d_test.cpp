/*
 * Exercises point queries on the 2D world: shape geometry, the filters that decide which shape
 * answers, and refusal of bad input. Shapes are told apart by user id, read back through the
 * handle a query returns. Ids start at 1 because a miss yields a null handle, whose user id reads
 * as 0.
 */
#include "platform/physics/collision_world_2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

namespace platform {
namespace {

Shape2DSettings Id(std::uint64_t id, int layer = 0, bool trigger = false) {
    Shape2DSettings s;
    s.userId = id;
    s.layer = layer;
    s.isTrigger = trigger;
    return s;
}

TEST(CollisionWorld2D, OverlapPointOnTurnedBoxesAndCircles) {
    CollisionWorld2D world;
    world.AddBox({0, 0}, {4, 2}, 90.0f, Id(1));  // stands upright: 2 wide, 4 tall
    world.AddCircle({10, 0}, 1.0f, Id(2));
    world.AddBox({20, 0}, {2, 2}, 45.0f, Id(3));  // a diamond reaching sqrt(2) along the axes
    // Points sit just either side of an edge. For the circle, (0.7, 0.7) is 0.990 from the centre
    // and inside, (0.72, 0.72) is 1.018 and outside. (20.9, 0.9) would be inside the box unturned,
    // but the diamond needs |x| + |y| <= 1.414 and gets 1.8.
    const struct {
        glm::vec2 point;
        std::uint64_t expected;
    } cases[] = {
        {{0, 1.9f}, 1},  {{1.5f, 0}, 0},  {{0.99f, -1.99f}, 1}, {{1, 2}, 1},  // corner counts
        {{10.7f, 0.7f}, 2}, {{10.72f, 0.72f}, 0}, {{11, 0}, 2},
        {{21.4f, 0}, 3}, {{20.9f, 0.9f}, 0}, {{20, 1.41f}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(world.UserId(world.OverlapPoint(c.point, LayerMask::AllLayers)), c.expected)
            << c.point.x << "," << c.point.y;
    }
}

TEST(CollisionWorld2D, MaskTriggersEnabledAndCreationOrderDecide) {
    CollisionWorld2D world;
    const auto under = world.AddCircle({0, 0}, 2.0f, Id(1, 0));
    const auto over = world.AddBox({0, 0}, {1, 1}, 0.0f, Id(2, 3, true));
    EXPECT_EQ(world.UserId(world.OverlapPoint({0, 0})), 1u) << "earliest created wins";
    std::vector<ShapeHandle> all;
    world.OverlapPointAll({0, 0}, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], under);
    EXPECT_EQ(all[1], over);

    EXPECT_EQ(world.UserId(world.OverlapPoint({0, 0}, 1 << 3)), 2u);
    // The box is the only shape on layer 3 and is a trigger, so switching triggers off leaves this
    // mask nothing to find.
    world.queriesHitTriggers = false;
    EXPECT_TRUE(world.OverlapPoint({0, 0}, 1 << 3).IsNull());
    world.queriesHitTriggers = true;
    world.SetEnabled(under, false);
    EXPECT_EQ(world.UserId(world.OverlapPoint({0, 0})), 2u);
    world.SetEnabled(under, true);
    world.Remove(under);
    const auto again = world.AddCircle({0, 0}, 2.0f, Id(3));
    EXPECT_EQ(again.index, under.index);
    EXPECT_FALSE(world.IsValid(under)) << "a reused slot does not revive the old handle";
    // The new circle sits in the lower, reused slot, so ordering by slot index would wrongly put
    // it ahead of the box.
    EXPECT_EQ(world.UserId(world.OverlapPoint({0, 0})), 2u) << "the new shape is later than the box";
    world.SetCircle(again, {5, 5}, 0.5f);
    EXPECT_EQ(world.UserId(world.OverlapPoint({5, 5.4f})), 3u);
}

TEST(CollisionWorld2D, BadValuesAreLoggedAndRefused) {
    axe_test::ExpectError("CollisionWorld");
    CollisionWorld2D world;
    LogCapture log;
    EXPECT_TRUE(world.AddCircle({NAN, 0}, 1.0f).IsNull());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "non-finite"));
    const auto box = world.AddBox({0, 0}, {-2, -2}, 0.0f, Id(1));  // negative size reads as its magnitude
    EXPECT_EQ(world.UserId(world.OverlapPoint({0.9f, -0.9f})), 1u);
    // The handle is valid but names a box, and a setter for the other kind must not convert it.
    EXPECT_FALSE(world.SetCircle(box, {0, 0}, 1.0f));
    EXPECT_TRUE(world.OverlapPoint({NAN, 0}).IsNull());
    world.Remove(box);
    EXPECT_FALSE(world.Remove(box));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Remove on an unknown or removed shape"));
}

}  // namespace
}  // namespace platform
