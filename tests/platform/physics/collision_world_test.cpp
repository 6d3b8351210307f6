/*
 * Drives CollisionWorld through small scenes whose answers can be worked out by hand. Ray queries
 * read the world directly and must see a change at once, while trigger overlaps are brought up to
 * date by Step, which returns just the differences since the step before. Shapes are told apart by
 * the user ids given when they are added, and these come back in ray hits and trigger events. The
 * order of calls between two steps therefore matters in the trigger tests, and in the ray tests it
 * does not need a step at all.
 */
#include "platform/physics/collision_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

namespace platform {
namespace {

// glm's four-value constructor takes w first, so this is the quaternion of no rotation.
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// The default id 0 is also what the fixture's Hit returns for a miss, so shapes looked up through
// Hit need an id of their own.
ShapeSettings On(int layer, bool trigger = false, std::uint64_t id = 0) {
    ShapeSettings s;
    s.layer = layer;
    s.isTrigger = trigger;
    s.userId = id;
    return s;
}

// Along +x from the origin: a solid box on layer 0 at x=3 (unit), a trigger sphere on layer 1 at x=6,
// and a box turned 45 degrees about y on layer 2 at x=9.
class RaycastFixture : public testing::Test {
protected:
    // The ids rise along +x, so the id a ray returns shows which shapes it passed over: 2 means
    // the box was skipped, 3 the box and the sphere. Sizes are half extents, so 0.5 gives a box
    // one unit wide.
    void SetUp() override {
        box = world.AddBox({3, 0, 0}, kIdentity, glm::vec3(0.5f), On(0, false, 1));
        sphere = world.AddSphere({6, 0, 0}, 0.5f, On(1, true, 2));
        turned = world.AddBox({9, 0, 0}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)), glm::vec3(0.5f),
                              On(2, false, 3));
    }
    // Folds a miss and a hit into one number: 0 for a miss, otherwise the id of the nearest shape.
    std::uint64_t Hit(glm::vec3 origin, glm::vec3 dir, float maxDistance, int mask,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        WorldRaycastHit hit;
        return world.Raycast(origin, dir, hit, maxDistance, mask, q) ? hit.userId : 0;
    }
    CollisionWorld world;
    ShapeHandle box, sphere, turned;
};

TEST_F(RaycastFixture, NearestHitGivesPointNormalAndDistance) {
    WorldRaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {2, 0, 0}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.shape, box);
    // The near face is at 3 - 0.5 = 2.5. The distance is in world units although the direction has
    // length 2; counted in direction lengths it would be 1.25.
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_NEAR(glm::distance(hit.point, glm::vec3(2.5f, 0, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-6f);

    // The turned box is met on its corner edge, sqrt(0.5) from its centre.
    ASSERT_TRUE(world.Raycast({20, 0, 0}, {-1, 0, 0}, hit, 100.0f, LayerMask::AllLayers));
    // Coming from the far side, the ray meets this box first. It needs the full mask, because the
    // default one leaves out layer 2, where the box lies.
    EXPECT_EQ(hit.shape, turned);
    EXPECT_NEAR(hit.distance, 11.0f - std::sqrt(0.5f), 1e-5f);

    ASSERT_TRUE(world.Raycast({6, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.shape, sphere);
    // The sphere's top is at y = 0.5, so a ray from y = 5 travels 4.5. The sphere is a trigger, so
    // this also relies on triggers being hit by default.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(RaycastFixture, DistanceMaskAndTriggerRulesPickTheHit) {
    const int all = LayerMask::AllLayers;
    struct Case {
        const char* name;
        glm::vec3 origin;
        // The limit is inclusive: the face at 2.5 is missed with 2.4 and hit with exactly 2.5.
        float maxDistance;
        // One bit per layer: ~1 clears bit 0 alone, which hides the box and leaves the sphere on
        // layer 1 and the turned box on layer 2.
        int mask;
        QueryTriggerInteraction triggers;
        // Goes into queriesHitTriggers and decides only under UseGlobal; Ignore and Collide win
        // over it, as the cases with opposite values show.
        bool globalHitsTriggers;
        std::uint64_t expected;
    } cases[] = {
        {"short of the box", {0, 0, 0}, 2.4f, all, QueryTriggerInteraction::UseGlobal, true, 0},
        {"exactly reaching the box", {0, 0, 0}, 2.5f, all, QueryTriggerInteraction::UseGlobal, true, 1},
        {"box layer masked out", {0, 0, 0}, 100.0f, ~1, QueryTriggerInteraction::UseGlobal, true, 2},
        {"triggers ignored", {0, 0, 0}, 100.0f, ~1, QueryTriggerInteraction::Ignore, true, 3},
        {"global setting off", {0, 0, 0}, 100.0f, ~1, QueryTriggerInteraction::UseGlobal, false, 3},
        {"collide overrides global", {0, 0, 0}, 100.0f, ~1, QueryTriggerInteraction::Collide, false, 2},
        {"empty mask", {0, 0, 0}, 100.0f, 0, QueryTriggerInteraction::Collide, true, 0},
        {"origin inside the box skips it", {3, 0, 0}, 100.0f, all, QueryTriggerInteraction::UseGlobal, true, 2},
        {"origin inside the sphere skips it", {6, 0, 0}, 100.0f, all, QueryTriggerInteraction::UseGlobal, true, 3},
        {"infinite distance", {-1000, 0, 0}, std::numeric_limits<float>::infinity(), all,
         QueryTriggerInteraction::UseGlobal, true, 1},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a case which turns the setting off does not leak into
        // the next one.
        world.queriesHitTriggers = c.globalHitsTriggers;
        EXPECT_EQ(Hit(c.origin, {1, 0, 0}, c.maxDistance, c.mask, c.triggers), c.expected) << c.name;
    }
}

TEST_F(RaycastFixture, RaysSeeChangesAtOnceWithoutAStep) {
    world.SetEnabled(box, false);
    EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, LayerMask::AllLayers), 2u);
    world.SetEnabled(box, true);
    world.SetPose(box, {0, 0, 5}, kIdentity);
    EXPECT_EQ(Hit({0, 0, 0}, {0, 0, 1}, 100, LayerMask::AllLayers), 1u);
    // With the box gone from the x axis, the sphere is the first thing met there; a stale entry at
    // the old place would give 1.
    EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, LayerMask::AllLayers), 2u);
    world.SetLayer(sphere, 2);
    // The mask holds layer 1 alone, which the sphere has just left, so nothing remains to hit.
    EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, 1 << 1), 0u);
    world.Remove(sphere);
    EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, LayerMask::AllLayers), 3u);
    // The handle dies with the Remove call itself, not at the next step.
    EXPECT_FALSE(world.IsValid(sphere));

    // Moved while disabled, a shape is found where it now is once enabled again.
    world.SetEnabled(box, false);
    world.SetPose(box, {0, 3, 0}, kIdentity);
    EXPECT_EQ(Hit({0, 0, 0}, {0, 1, 0}, 100, LayerMask::AllLayers), 0u);
    world.SetEnabled(box, true);
    EXPECT_EQ(Hit({0, 0, 0}, {0, 1, 0}, 100, LayerMask::AllLayers), 1u);

    // Moving a turned box keeps its turn; turning it back squares it.
    const glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    WorldRaycastHit hit;
    world.SetPose(turned, {9, 0, 2}, turn);
    ASSERT_TRUE(world.Raycast({20, 0, 2}, {-1, 0, 0}, hit, 100.0f, LayerMask::AllLayers));
    EXPECT_NEAR(hit.distance, 11.0f - std::sqrt(0.5f), 1e-5f);
    world.SetPose(turned, {9, 0, 2}, kIdentity);
    ASSERT_TRUE(world.Raycast({20, 0, 2}, {-1, 0, 0}, hit, 100.0f, LayerMask::AllLayers));
    // Unturned, the box shows a flat face at x = 9.5, and 20 - 9.5 = 10.5. SetPose takes no size,
    // so the half extents from AddBox must have been kept.
    EXPECT_NEAR(hit.distance, 10.5f, 1e-5f);
}

TEST_F(RaycastFixture, DefaultMaskSkipsIgnoreRaycastLayer) {
    world.SetLayer(box, 2);
    // The sphere on layer 1 answers although the box, now on layer 2, is nearer; were layer 2 in
    // the default mask, the result would be 1.
    EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, LayerMask::DefaultRaycastLayers), 2u);
}

TEST_F(RaycastFixture, RaycastAllListsEveryHitNearestFirst) {
    std::vector<WorldRaycastHit> hits;
    world.RaycastAll({0, 0, 0}, {1, 0, 0}, hits, 100.0f, LayerMask::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].userId, 1u);
    EXPECT_EQ(hits[1].userId, 2u);
    EXPECT_EQ(hits[2].userId, 3u);
    world.RaycastAll({0, 0, 0}, {1, 0, 0}, hits, 6.0f, LayerMask::AllLayers, QueryTriggerInteraction::Ignore);
    // The box at 2.5 alone is left: the sphere at 5.5 is within reach but a trigger, and the
    // turned box starts at about 8.29, past the limit of 6. A size of 1 and not 4 also shows that
    // the list is replaced, not appended to.
    ASSERT_EQ(hits.size(), 1u);
}

TEST_F(RaycastFixture, BadRaysAndHandlesAreLoggedAndRefused) {
    // The expected messages are declared before the calls that cause them; the capture below then
    // checks that some of them appear right after their call.
    axe_test::ExpectWarning("CollisionWorld: ray with a zero direction misses");
    axe_test::ExpectWarning("CollisionWorld: ray with a non-finite value misses");
    axe_test::ExpectWarning("CollisionWorld: non-finite pose refused");
    axe_test::ExpectError("CollisionWorld: SetSphere on a box");
    axe_test::ExpectError("CollisionWorld: box with a non-finite value not added");
    axe_test::ExpectError("CollisionWorld: Remove on an unknown or removed shape");
    axe_test::ExpectError("CollisionWorld: SetEnabled on an unknown or removed shape");
    LogCapture log;
    WorldRaycastHit hit;
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "zero direction"));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {NAN, 0, 0}, hit));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "non-finite"));
    // A negative length is a miss, and none of the messages declared above is about it.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, hit, -1.0f));

    EXPECT_FALSE(world.SetPose(box, {NAN, 0, 0}, kIdentity));
    EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, LayerMask::AllLayers), 1u) << "refused pose keeps the old one";
    EXPECT_FALSE(world.SetSphere(box, {0, 0, 0}, 1.0f));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "SetSphere on a box"));
    // A refused add gives a null handle, so the caller can test for it.
    EXPECT_TRUE(world.AddBox({NAN, 0, 0}, kIdentity, glm::vec3(1)).IsNull());

    world.Remove(box);
    world.Step();
    // The step in between lets the world finish the removal, and the old handle must still be
    // refused afterwards.
    EXPECT_FALSE(world.Remove(box));
    EXPECT_FALSE(world.SetEnabled(box, true));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Remove on an unknown or removed shape"));
}

TEST(CollisionWorldGrid, LargeFarAndStraddlingShapesAreFound) {
    // Small cells: the ground covers far more cells than one shape may, the far box lies outside
    // the grid's range, and the long box straddles many cells along the ray.
    CollisionWorld world(0.5f);
    // With half extents of 500 and cells of 0.5, the ground spans 2000 cells along x and as many
    // along z.
    const auto ground = world.AddBox({0, -1, 0}, kIdentity, {500, 0.5f, 500}, On(0, false, 1));
    world.AddBox({1e9f, 0, 0}, kIdentity, glm::vec3(1.0f), On(0, false, 2));
    world.AddBox({0, 0, 20}, kIdentity, {0.2f, 0.2f, 3.0f}, On(0, false, 3));
    WorldRaycastHit hit;
    ASSERT_TRUE(world.Raycast({100, 10, 100}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.shape, ground);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.userId, 2u);
    // Floats near 1e9 lie 64 apart, so the one unit of half extent is lost in rounding; the
    // tolerance of 1000 allows for some such steps.
    EXPECT_NEAR(hit.distance, 1e9f - 1.0f, 1e3f);
    ASSERT_TRUE(world.Raycast({0, 0, 30}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.userId, 3u);
    // The box is centred at z = 20 and reaches 3 towards the ray, so its face is at 23 and 30 - 23
    // = 7.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    // A trigger resting on the ground overlaps it although the ground is in no cell.
    world.AddSphere({3, -0.3f, 3}, 0.5f, On(0, true, 4));
    // The sphere's lowest point is at y = -0.8, below the ground's top at -0.5. The other two
    // boxes are far from it, so exactly one event is due.
    ASSERT_EQ(world.Step().size(), 1u);
}

// Records each step's events as "enter 1-2" / "exit 1-2" by user id.
std::vector<std::string> Events(CollisionWorld& world) {
    std::vector<std::string> out;
    // Each call runs a step and so uses up the changes: a second call with nothing moved gives an
    // empty list.
    for (const TriggerEvent& e : world.Step()) {
        out.push_back(std::string(e.phase == TriggerPhase::Enter ? "enter " : "exit ") + std::to_string(e.firstUserId) +
                      "-" + std::to_string(e.secondUserId));
    }
    return out;
}

using Strings = std::vector<std::string>;

TEST(CollisionWorldStep, EntersAndExitsComeOnceInCreationOrderExitsFirst) {
    CollisionWorld world;
    const auto a = world.AddBox({0, 0, 0}, kIdentity, glm::vec3(0.5f), On(0, true, 1));
    const auto b = world.AddBox({10, 0, 0}, kIdentity, glm::vec3(0.5f), On(0, false, 2));
    const auto c = world.AddSphere({0.8f, 0, 0}, 0.5f, On(0, true, 3));
    world.AddBox({0.5f, 0.9f, 0}, kIdentity, glm::vec3(0.5f), On(0, false, 4));  // solid, resting on a and c

    // The second shape is far off at x = 10 and appears in no pair. The others are listed by first
    // shape, then by second, in the order they were created.
    EXPECT_EQ(Events(world), (Strings{"enter 1-3", "enter 1-4", "enter 3-4"}));
    EXPECT_EQ(Events(world), Strings{}) << "a lasting overlap reports nothing";

    // c leaves a while b arrives at a: the exit comes before the enter.
    world.SetPose(c, {5, 0, 0}, kIdentity);
    world.SetPose(b, {-0.6f, 0, 0}, kIdentity);
    // The pair 1-4 still overlaps, so it is not mentioned. The box with id 2 now ends at x = -0.1,
    // short of the one with id 4, which starts at 0; as both are solid, they would not report
    // anyway.
    EXPECT_EQ(Events(world), (Strings{"exit 1-3", "exit 3-4", "enter 1-2"}));
    // Moving the later-created shape onto the earlier one still names the earlier one first.
    world.SetPose(c, {-0.6f, 0.1f, 0}, kIdentity);
    // The sphere now touches the boxes with ids 1 and 2, but its centre is about 0.67 from the one
    // with id 4, more than its radius of 0.5.
    EXPECT_EQ(Events(world), (Strings{"enter 1-3", "enter 2-3"}));
    (void)a;
}

TEST(CollisionWorldStep, DisabledOrRemovedShapesEndTheirOverlapsAtTheNextStep) {
    CollisionWorld world;
    const auto trigger = world.AddBox({0, 0, 0}, kIdentity, glm::vec3(0.5f), On(0, true, 1));
    const auto other = world.AddSphere({0.5f, 0, 0}, 0.5f, On(0, false, 2));
    EXPECT_EQ(Events(world), Strings{"enter 1-2"});

    world.SetEnabled(other, false);
    EXPECT_EQ(Events(world), Strings{"exit 1-2"});
    world.SetEnabled(other, true);
    EXPECT_EQ(Events(world), Strings{"enter 1-2"});

    // Switched off and on between two steps: the overlap still ends and starts again.
    world.SetEnabled(trigger, false);
    world.SetEnabled(trigger, true);
    // Comparing only the overlaps before and after would find no difference here, so the world has
    // to remember that the shape was switched off.
    EXPECT_EQ(Events(world), (Strings{"exit 1-2", "enter 1-2"}));

    world.SetTrigger(trigger, false);  // two solids never report
    EXPECT_EQ(Events(world), Strings{"exit 1-2"});
    world.SetTrigger(trigger, true);
    EXPECT_EQ(Events(world), Strings{"enter 1-2"});

    // A removed shape's exit still carries its user id; its slot is reused only afterwards.
    world.Remove(other);
    // Added before the step, while the removed shape still holds its slot for the exit event, so
    // the new shape must get another index.
    const auto next = world.AddSphere({0.5f, 0, 0}, 0.5f, On(0, false, 3));
    EXPECT_NE(next.index, other.index);
    const auto events = world.Step();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Exit);
    EXPECT_EQ(events[0].second, other);
    EXPECT_EQ(events[0].secondUserId, 2u);
    // The handle in an exit event may already be dead, so a listener has to use the user ids in
    // the event and not look the shape up.
    EXPECT_FALSE(world.IsValid(events[0].second));
    EXPECT_EQ(events[1].secondUserId, 3u);
}

TEST(CollisionWorldStep, BodiesAndIgnoredLayersNeverOverlap) {
    CollisionWorld world;
    ShapeSettings body = On(0, true, 1);
    // Both of the next two shapes carry this body number. They are triggers lying inside each
    // other, yet no 1-2 event may appear.
    body.body = 7;
    world.AddBox({0, 0, 0}, kIdentity, glm::vec3(0.5f), body);
    body.userId = 2;
    world.AddSphere({0, 0, 0}, 1.0f, body);  // a shield around its own robot
    const auto axe = world.AddBox({0.5f, 0, 0}, kIdentity, glm::vec3(0.2f), On(3, false, 3));
    EXPECT_EQ(Events(world), (Strings{"enter 1-3", "enter 2-3"}));

    world.IgnoreLayerCollision(0, 3);
    // Set as (0, 3) and read as (3, 0): the order of the two layers does not matter.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(3, 0));
    // Ignoring a layer pair also ends overlaps that already exist, and they get their exits at the
    // next step.
    EXPECT_EQ(Events(world), (Strings{"exit 1-3", "exit 2-3"}));
    world.IgnoreLayerCollision(3, 0, false);
    // Layers 0 and 3 may meet again, but before any step the axe goes to layer 4 and that pair is
    // ignored, so no enter is reported.
    world.SetLayer(axe, 4);
    world.IgnoreLayerCollision(4, 0);
    EXPECT_EQ(Events(world), Strings{});
    WorldRaycastHit hit;
    EXPECT_TRUE(world.Raycast({0.5f, 5, 0}, {0, -1, 0}, hit, 10.0f, 1 << 4)) << "rays ignore the layer matrix";
}

// A crowd of robots on a layer that ignores itself shares the axe's cells: the crowd is passed
// over on its layer, and the one robot the axe touches is still found.
TEST(CollisionWorldStep, ACrowdOnAnIgnoredLayerStillMeetsWhatItMayMeet) {
    CollisionWorld world;
    world.IgnoreLayerCollision(0, 0);
    // The centres run from x = 0 to 0.59, so the crowd lies heavily over itself and reaches to x =
    // 0.99.
    for (int i = 0; i < 60; ++i) world.AddBox({0.01f * float(i), 0, 0}, kIdentity, glm::vec3(0.4f), On(0, true, 100 + i));
    world.AddBox({1.2f, 0, 0}, kIdentity, glm::vec3(0.4f), On(0, true, 7));
    EXPECT_EQ(Events(world), Strings{}) << "robots never meet robots";
    const auto axe = world.AddSphere({1.7f, 0, 0}, 0.2f, On(3, false, 3));
    // The sphere covers x from 1.5 to 1.9 and the last box ends at 1.6, so they alone meet. The
    // name is 7-3 and not 3-7, because creation order counts and not the size of the ids.
    EXPECT_EQ(Events(world), Strings{"enter 7-3"});
    world.SetPose(axe, {0.3f, 0, 0}, kIdentity);
    const Strings moved = Events(world);
    // One exit from the box with id 7 and 60 enters, one for each box of the crowd: the last of
    // them starts at x = 0.19 and the sphere reaches 0.5.
    EXPECT_EQ(moved.size(), 61u) << "the axe in the crowd meets every robot it touches";
    EXPECT_EQ(moved.front(), "exit 7-3");
}

// Rays on layers that hold nothing return at once; what leaves or joins a layer counts at once.
TEST(CollisionWorldRays, ALayerEmptiedOrFilledIsSeenAtOnce) {
    CollisionWorld world;
    const auto box = world.AddBox({3, 0, 0}, kIdentity, glm::vec3(0.5f), On(2, false, 1));
    WorldRaycastHit hit;
    // This test never calls Step, so whatever the world keeps about which layers are filled must
    // be updated by the changing calls themselves.
    EXPECT_TRUE(world.RaycastAny({0, 0, 0}, {1, 0, 0}, 10.0f, 1 << 2));
    world.SetLayer(box, 5);
    EXPECT_FALSE(world.RaycastAny({0, 0, 0}, {1, 0, 0}, 10.0f, 1 << 2));
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, hit, 10.0f, 1 << 5));
    world.SetEnabled(box, false);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, hit, 10.0f, 1 << 5));
    world.SetEnabled(box, true);
    std::vector<WorldRaycastHit> hits;
    world.RaycastAll({0, 0, 0}, {1, 0, 0}, hits, 10.0f, 1 << 5);
    EXPECT_EQ(hits.size(), 1u);
    // Too big for the grid: counted all the same.
    world.AddBox({0, -50, 0}, kIdentity, glm::vec3(500, 1, 500), On(8, false, 2));
    // The top of the box is at y = -49, within the 100 allowed, and nothing else is on layer 8.
    EXPECT_TRUE(world.RaycastAny({0, 0, 0}, {0, -1, 0}, 100.0f, 1 << 8));
    world.Remove(box);
    EXPECT_FALSE(world.RaycastAny({0, 0, 0}, {1, 0, 0}, 10.0f, 1 << 5));
}

TEST(CollisionWorldStep, SpawnAndDespawnCyclesReuseSlots) {
    CollisionWorld world;
    const auto home = world.AddBox({0, 0, 0}, kIdentity, glm::vec3(1.0f), On(0, true, 1));
    std::uint32_t highestIndex = 0;
    int enters = 0;
    int exits = 0;
    for (int cycle = 0; cycle < 10000; ++cycle) {
        // The places repeat every seven cycles, from x = 0 to 3, so some robots overlap the home
        // box and others stand clear of it.
        const float x = static_cast<float>(cycle % 7) * 0.5f;
        const auto robot = world.AddBox({x, 0, 0}, kIdentity, glm::vec3(0.5f), On(0, true, 100 + cycle));
        highestIndex = std::max(highestIndex, robot.index);
        for (const auto& e : world.Step()) (e.phase == TriggerPhase::Enter ? enters : exits)++;
        // The exit of this robot comes out of the step in the next cycle, after the next robot has
        // been added.
        world.Remove(robot);
    }
    // Collects the exit of the last robot, if it overlapped; without this step the two counts
    // could differ by one.
    for (const auto& e : world.Step()) (e.phase == TriggerPhase::Enter ? enters : exits)++;
    // The home box takes one slot and the robots alternate between two, since a removed robot
    // keeps its slot until the step after its successor is added. That gives the indices 0, 1 and
    // 2, however many cycles run.
    EXPECT_LE(highestIndex, 2u);
    EXPECT_EQ(world.ShapeCount(), 1u);
    EXPECT_EQ(enters, exits);
    // Equal counts would also hold if nothing had ever overlapped, so at least one enter is
    // required.
    EXPECT_GT(enters, 0);
    EXPECT_TRUE(world.IsValid(home));
}

}  // namespace
}  // namespace platform
