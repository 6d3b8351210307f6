#include "platform/physics/physics2d.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/game_object.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

class Physics2DPoints : public axe_test::HeadlessTest {};

TEST_F(Physics2DPoints, PointTestFollowsTransformsScaleTurnAndActivation) {
    axe_test::ExpectError("BoxCollider");
    // A 2x1 box turned 90 degrees about z (so 1 wide, 2 tall) and a circle scaled to radius 1 beside it.
    GameObject* button = GameObject::Create("button");
    button->transform().SetPosition({10, 0, 5});
    button->transform().SetLocalEulerAngles({0, 0, 90});
    auto* box = button->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    GameObject* knob = GameObject::Create("knob");
    knob->transform().SetPosition({20, 0, 0});
    knob->transform().SetLocalScale({2, 0.5f, 1});
    auto* circle = knob->AddComponent<CircleCollider2D>();

    // The turned box reaches 0.5 to each side of x 10 and 1 above and below y 0, so x 10.6 misses
    // while y 0.99 hits. The circle reaches 1 from x 20, the larger scale of 2 deciding, so y 1.1
    // misses. The box's z of 5 plays no part.
    struct Case {
        glm::vec2 point;
        Collider2D* expected;
    } cases[] = {
        {{10, 0.99f}, box}, {{10.6f, 0}, nullptr}, {{10.4f, -0.9f}, box},
        {{20.9f, 0}, circle}, {{20, 1.1f}, nullptr}, {{15, 0}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.expected) << c.point.x << "," << c.point.y;

    button->transform().SetPosition({20, 0, 0});  // now over the circle, and created first
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPointAll({20, 0}), (std::vector<Collider2D*>{box, circle}));
    // The mask ~1 has bit 0 cleared, which leaves out layer 0.
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}, ~1), nullptr) << "both on layer 0";

    button->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), circle);
    button->SetActive(true);
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), circle);
    Destroy(knob);
    // Destruction takes effect during a frame, so one has to pass before the query.
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);

    box->SetEnabled(true);
    box->SetIsTrigger(true);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
    box->SetSize({NAN, 1});
    EXPECT_TRUE(log->Contains(LogChannel::Error, "BoxCollider2D: non-finite size refused"));
    // The refused size left 2x1 in place: turned, it still reaches up to y 1, so 0.9 hits.
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0.9f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({NAN, 0}), nullptr);
}

// The 2D world answers point queries and steps no overlaps between shapes, so a destroyed 2D
// collider has no exits to deliver, unlike a 3D one: it leaves the world and the synced list at
// once, enabled or not, and what stands at the same point afterwards is found alone.
TEST_F(Physics2DPoints, ADestroyedColliderLeavesTheWorldAtOnceWithNothingToEnd) {
    const CollisionWorld2D& world = PhysicsScene::Get().world2D();
    const std::size_t before = world.ShapeCount();
    GameObject* under = GameObject::Create("under");
    auto* box = under->AddComponent<BoxCollider2D>();
    GameObject* over = GameObject::Create("over");
    auto* circle = over->AddComponent<CircleCollider2D>();
    ASSERT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{box, circle}));
    ASSERT_EQ(world.ShapeCount(), before + 2);

    Destroy(box);  // the component alone: its object stays
    Step();
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), std::vector<Collider2D*>{circle});
    EXPECT_EQ(world.ShapeCount(), before + 1);
    circle->SetEnabled(false);
    Destroy(over);
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(world.ShapeCount(), before) << "a switched-off shape goes too";

    auto* again = under->AddComponent<CircleCollider2D>();
    under->transform().SetPosition({3, 0, 0});  // the next query syncs the tracked colliders
    EXPECT_EQ(Physics2D::OverlapPointAll({3, 0}), std::vector<Collider2D*>{again});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
