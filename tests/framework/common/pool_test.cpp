/*
 * Exercises Pool, which lends out GameObjects made from prefabs and takes them back for reuse,
 * inside a headless host. An object handed back turns inactive, moves under the pool's root and
 * waits for the next Spawn of its own prefab. The tests compare raw pointers to tell reuse from a
 * new instance, and call Step to run a frame, by whose end a Destroy request has been carried out.
 */
#include "framework/common/pool.h"

#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/script.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;
using Quorvel::Common::Pool;

namespace {

// Hands an object back as the application quits and notes what the pool made of it.
struct QuitSeen {
    bool seen = false, stillSpawned = false, stillActive = false;
};
// The callback asks the pool for its view straight after Unspawn, because the object's state
// during the quit is what matters and the component cannot be asked later.
struct HandsBackOnQuit : Script {
    Pool* pool = nullptr;
    GameObject* obj = nullptr;
    QuitSeen* out = nullptr;  // outlives the component, which is gone after the quit
    void OnApplicationQuit() override {
        pool->Unspawn(obj);
        out->seen = true;
        out->stillSpawned = pool->IsSpawned(obj);
        out->stillActive = obj->activeSelf();
    }
};

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions a value near 1 means equal.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

}  // namespace

class PoolTest : public axe_test::HeadlessTest {
protected:
    std::shared_ptr<Prefab> robot, effect;
    std::unique_ptr<Pool> pool;

    void SetUp() override {
        HeadlessTest::SetUp();
        robot = std::make_shared<Prefab>("Robot", nullptr);
        // A turn of 45 degrees tells the template's rotation apart from the identity when Spawn is
        // called without a pose.
        robot->localRotation = EulerToQuat({0, 45, 0});
        effect = std::make_shared<Prefab>("Effect", nullptr);
        pool = std::make_unique<Pool>("enemies");
    }
};

TEST_F(PoolTest, UnspawnedObjectIsReusedForItsOwnTemplateOnly) {
    ASSERT_NE(pool->root(), nullptr);
    EXPECT_EQ(pool->root()->name(), "pool_root_enemies");

    GameObject* a = pool->Spawn(robot);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0.0f));
    // Without a given pose the position is zero, but the rotation comes from the template.
    EXPECT_TRUE(SameRotation(a->transform().localRotation(), robot->localRotation));
    EXPECT_TRUE(pool->IsSpawned(a));

    pool->Unspawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &pool->root()->transform());
    EXPECT_FALSE(pool->IsSpawned(a));

    // `a` is free at this point but was made from the robot prefab, so it must not serve a request
    // for an effect.
    GameObject* e = pool->Spawn(effect);
    EXPECT_NE(e, a);

    Transform& field = GameObject::Create("Field")->transform();
    // The offset separates local from world coordinates. The (1, 2, 3) passed to Spawn is local to
    // the field, which puts the object at (1, 2, 13) in the world.
    field.SetPosition({0, 0, 10});
    const glm::quat turned = EulerToQuat({0, 0, 30});
    GameObject* again = pool->Spawn(robot, &field, glm::vec3(1, 2, 3), turned);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().parent(), &field);
    EXPECT_EQ(again->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(SameRotation(again->transform().localRotation(), turned));
    EXPECT_NE(pool->Spawn(robot), a);  // the only free one is taken
}

TEST_F(PoolTest, FreeObjectDestroyedBySomeoneElseIsSkipped) {
    GameObject* a = pool->Spawn(robot);
    GameObject* b = pool->Spawn(robot);
    pool->Unspawn(a);
    pool->Unspawn(b);
    // `a` was handed back first and would be next in line, so the following Spawn has to pass over
    // its dead entry to reach `b`.
    Destroy(a);
    Step();
    EXPECT_EQ(pool->Spawn(robot), b);
    // `b` is in use again and `a` is gone, so nothing is free and a new instance has to be made.
    GameObject* fresh = pool->Spawn(robot);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->name(), "Robot(Clone)");

    // Asked for but not yet carried out: still not handed out.
    pool->Unspawn(fresh);
    // No Step follows, so the object still exists and only its pending mark tells the pool to
    // leave it. Handed out now, it would vanish from its new user when the frame ends.
    Destroy(fresh);
    GameObject* other = pool->Spawn(robot);
    EXPECT_NE(other, fresh);
}

TEST_F(PoolTest, UnspawnOfAStrangerDestroysItWithAWarning) {
    axe_test::ExpectWarning("[Pool] Destroy object: Stranger");
    GameObject* stranger = GameObject::Create("Stranger");
    // The stranger did not come from Spawn, so there is no template to file it under and it is
    // destroyed instead of kept.
    pool->Unspawn(stranger);
    EXPECT_EQ(log->Lines(LogChannel::Warning), (std::vector<std::string>{"[Pool] Destroy object: Stranger"}));
    // The object stays findable until the next Step; up to then the destroy is only a request.
    EXPECT_TRUE(stranger->isDestroyPending());
    Step();
    EXPECT_EQ(GameObject::Find("Stranger"), nullptr);
}

TEST_F(PoolTest, HandingAnObjectBackTwiceDoesNotLetTwoSpawnsShareIt) {
    GameObject* a = pool->Spawn(robot);
    pool->Unspawn(a, robot);
    // If this second call filed `a` again, the free list would hold it twice and both spawns below
    // would return the same object.
    pool->Unspawn(a, robot);
    GameObject* first = pool->Spawn(robot);
    GameObject* second = pool->Spawn(robot);
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(PoolTest, UnspawnAllReturnsEveryObjectInUseAndDisposeTakesTheFreeOnes) {
    GameObject* a = pool->Spawn(robot, glm::vec3(1, 0, 0));
    GameObject* b = pool->Spawn(effect);
    GameObject* c = pool->Spawn(robot);
    // Destroyed while still in use, this one makes UnspawnAll meet an entry whose object no longer
    // exists.
    GameObject* gone = pool->Spawn(robot);
    Destroy(gone);
    Step();
    pool->UnspawnAll();
    for (GameObject* obj : {a, b, c}) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_FALSE(pool->IsSpawned(obj));
        EXPECT_EQ(obj->transform().parent(), &pool->root()->transform());
    }
    EXPECT_EQ(pool->Spawn(robot), a);  // in spawn order: a went back first

    // Refs turn false once their object is destroyed, so they can be tested after Dispose, when
    // the raw pointers may dangle.
    Ref<GameObject> inUse(a), freeOne(b), root(pool->root());
    pool->Dispose();
    Step();
    EXPECT_FALSE(root);
    EXPECT_FALSE(freeOne);
    ASSERT_TRUE(inUse);
    // `a` was spawned without a parent, so it does not hang under the root and outlives it.
    EXPECT_TRUE(inUse->activeSelf());
}

TEST_F(PoolTest, HandBacksWhileQuittingAreIgnored) {
    GameObject* a = pool->Spawn(robot);
    auto* owner = GameObject::Create("Owner")->AddComponent<HandsBackOnQuit>();
    owner->pool = pool.get();
    owner->obj = a;
    QuitSeen seen;
    owner->out = &seen;
    host->Quit();
    Step();
    EXPECT_FALSE(host->isRunning());
    // This shows that the callback ran at all. Without it, a false in the next two checks could
    // also mean that nothing was recorded.
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(seen.stillSpawned);
    EXPECT_TRUE(seen.stillActive);
    // An ignored hand-back is silent, unlike that of a stranger, which warns.
    EXPECT_TRUE(log->Lines(LogChannel::Warning).empty());
}
