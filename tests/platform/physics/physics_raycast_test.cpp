/*
 * Checks 3D ray casts against a small fixed scene laid out along +z. The fixture builds that scene
 * afresh for each test, and its helper reduces a cast to the name of the object hit, so that
 * expectations read as names. The tests vary distance, layers and trigger handling, then parents,
 * bodies and live changes of transform or shape, and lastly input that is not usable. Queries
 * right after a move or resize must already see it, whereas a bare layer change waits for a
 * physics step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

// Along +z from the origin: a unit box "wall" on layer 8 at z=3, a trigger sphere "zone" (radius
// 0.5) on layer 9 at z=6, and a box "far" on layer 0 at z=20 scaled to 2 units deep.
class PhysicsRaycast : public axe_test::HeadlessTest {
protected:
    // The base class sets up first because objects are created right after it. The near faces met
    // by a ray from the origin are at 2.5 for the wall (3 - 0.5), 5.5 for the zone (6 - 0.5) and
    // 19 for the far box (20 - 1).
    void SetUp() override {
        HeadlessTest::SetUp();
        wall = Make("wall", {0, 0, 3}, 8);
        wall->AddComponent<BoxCollider>();
        zone = Make("zone", {0, 0, 6}, 9);
        zone->AddComponent<SphereCollider>()->SetIsTrigger(true);
        far = Make("far", {0, 0, 20}, 0);
        far->transform().SetLocalScale({1, 1, 2});
        far->AddComponent<BoxCollider>();
    }
    GameObject* Make(const std::string& name, glm::vec3 position, int layer) {
        GameObject* obj = GameObject::Create(name);
        obj->transform().SetPosition(position);
        obj->SetLayer(layer);
        return obj;
    }
    // Name of the object hit from the origin along +z, or "" for a miss.
    std::string First(float maxDistance = Physics::kInfinity, int mask = LayerMask::DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        if (!Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, maxDistance, mask, q)) return "";
        // Safe to follow only after a hit, which is why the miss returns first.
        return hit.collider->gameObject()->name();
    }
    GameObject* wall = nullptr;
    GameObject* zone = nullptr;
    GameObject* far = nullptr;
};

TEST_F(PhysicsRaycast, DistanceMaskAndTriggersChooseTheHit) {
    // Distances are measured to the near face and the limit is inclusive: 2.5 reaches the wall and
    // 2.4 does not. The mask ~(1 << 8) removes just the wall's layer, so the trigger zone comes
    // next, or the far box when triggers are ignored. Mask 1 leaves only layer 0, where the far
    // box starts at 19.0, so 18.9 falls short. A mask of 0 hits nothing even with triggers asked
    // for.
    struct Case {
        const char* name;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    } cases[] = {
        {"short of the wall", 2.4f, LayerMask::AllLayers, QueryTriggerInteraction::UseGlobal, ""},
        {"just reaching the wall", 2.5f, LayerMask::AllLayers, QueryTriggerInteraction::UseGlobal, "wall"},
        {"wall masked out", 100, ~(1 << 8), QueryTriggerInteraction::UseGlobal, "zone"},
        {"triggers ignored", 100, ~(1 << 8), QueryTriggerInteraction::Ignore, "far"},
        {"far is 2 units deep", 18.9f, 1, QueryTriggerInteraction::UseGlobal, ""},
        {"far reached", 19.0f, 1, QueryTriggerInteraction::UseGlobal, "far"},
        {"no layers", 100, 0, QueryTriggerInteraction::Collide, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(First(c.maxDistance, c.mask, c.triggers), c.expected) << c.name;

    // The global switch governs casts that pass UseGlobal, the helper's default. An explicit
    // Collide overrides it, so the zone is found again.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(First(100, ~(1 << 8)), "far");
    EXPECT_EQ(First(100, ~(1 << 8), QueryTriggerInteraction::Collide), "zone");

    // The results are expected nearest first: wall, zone, then far at 19.
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerMask::AllLayers,
                                         QueryTriggerInteraction::Collide);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject(), wall);
    EXPECT_EQ(all[1].collider->gameObject(), zone);
    EXPECT_FLOAT_EQ(all[2].distance, 19.0f);
}

TEST_F(PhysicsRaycast, HitNamesTheBodyAndItsTransformForChildColliders) {
    GameObject* robot = Make("robot", {5, 0, 0}, 0);
    auto* body = robot->AddComponent<Rigidbody>();
    GameObject* part = Make("part", {0, 0, 0}, 0);
    // Passing false keeps the local values instead of the world ones, so the part rides on the
    // robot. Its local offset of 1 then puts it at (5, 0, 1).
    part->transform().SetParent(&robot->transform(), false);
    part->transform().SetLocalPosition({0, 0, 1});
    auto* collider = part->AddComponent<SphereCollider>();

    RaycastHit hit;
    // The sphere's near side is at z 1 - 0.5 = 0.5, which is 5.5 from the start at z -5. The hit
    // names the part's collider but the robot's body and transform, because the body is found on
    // the parent.
    ASSERT_TRUE(Physics::Raycast({5, 0, -5}, {0, 0, 1}, hit, 100, LayerMask::AllLayers));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, &robot->transform());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);

    // Taken out of the body: now it is its own thing.
    part->transform().SetParent(nullptr);
    // Detaching keeps the world position, so the same ray still hits. With the local position
    // kept, the part would lie at x 0 and the ray at x 5 would miss.
    ASSERT_TRUE(Physics::Raycast({5, 0, -5}, {0, 0, 1}, hit, 100, LayerMask::AllLayers));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &part->transform());
}

TEST_F(PhysicsRaycast, RaysSeeTransformsAndShapesAsTheyAreNow) {
    // Moves a collider and casts within the same Update, with no physics step between the two.
    struct MoveThenCast : Script {
        GameObject* target = nullptr;
        std::string seen;
        void Update() override {
            target->transform().SetPosition({0, 0, 1.5f});
            RaycastHit hit;
            seen = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100) ? hit.collider->gameObject()->name() : "";
            // Read after the cast, which fills it in; the far box at 1.5 with half its depth of 2
            // in front gives 0.5.
            seenDistance = hit.distance;
        }
        float seenDistance = 0;
    };
    auto* caster = GameObject::Create("caster")->AddComponent<MoveThenCast>();
    caster->target = far;
    Step();
    EXPECT_EQ(caster->seen, "far");
    EXPECT_FLOAT_EQ(caster->seenDistance, 0.5f) << "moved and its depth of 2 kept";

    // A parent's move carries the child's collider; size changes and disabling count at once.
    GameObject* holder = Make("holder", {0, 0, 0}, 0);
    wall->transform().SetParent(&holder->transform());
    // The wall was at z 3 under a holder at the origin, so moving the holder by 10 takes it to 13
    // and its near face to 12.5.
    holder->transform().SetPosition({0, 0, 10});
    far->SetActive(false);
    EXPECT_EQ(First(), "zone");
    zone->GetComponent<SphereCollider>()->SetRadius(2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The enlarged sphere begins at 6 - 2 = 4.
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    zone->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(First(), "wall");
    EXPECT_FLOAT_EQ(wall->GetComponent<Collider>()->bounds().min.z, 12.5f);
    EXPECT_EQ(zone->GetComponent<Collider>()->bounds().size(), glm::vec3(0)) << "a disabled collider has no bounds";

    // A layer change without a move is taken up by the next physics step.
    wall->SetLayer(2);  // "Ignore Raycast"
    // The far box is inactive and the zone disabled, so the wall is the last thing to hit. Once
    // its new layer is taken up, the default mask leaves it out and the ray finds nothing.
    Step(0.02f);
    EXPECT_EQ(First(), "");
}

TEST_F(PhysicsRaycast, BadRaysAndShapesAreLoggedAndMiss) {
    // The messages this test provokes on purpose are named before the calls that cause them.
    axe_test::ExpectWarning("CollisionWorld: ray with a zero direction misses");
    axe_test::ExpectWarning("CollisionWorld: ray with a non-finite value misses");
    axe_test::ExpectError("BoxCollider: non-finite size refused");
    axe_test::ExpectWarning("CollisionWorld: non-finite box refused");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "zero direction"));
    EXPECT_FALSE(Physics::Raycast({0, 0, NAN}, {0, 0, 1}));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {NAN, 0, 1}).empty());

    auto* box = wall->GetComponent<BoxCollider>();
    box->SetSize({INFINITY, 1, 1});
    EXPECT_TRUE(log->Contains(LogChannel::Error, "BoxCollider: non-finite size refused"));
    box->SetSize({-3, 1, 1});  // taken by its size
    EXPECT_EQ(box->size(), glm::vec3(3, 1, 1));
    // The negative width became 3 and the refused infinite one changed nothing, so the wall is
    // still hit.
    EXPECT_EQ(First(), "wall");

    // A transform that went non-finite keeps the collider where it was last seen.
    wall->transform().SetPosition({0, NAN, 3});
    EXPECT_EQ(First(), "wall");
}

}  // namespace
