/*
 * Exercises SceneObjectPool, a component that keeps its objects in one ordered list and takes an
 * object's own active flag as the sign that it is in use. The first Get or the first frame,
 * whichever comes first, warms the list up; after that Get activates the first free entry, refills
 * a dead slot on the way, or appends a new object. Warm-up runs once, so the tests set the pool's
 * fields before either of them. Many checks compare list positions, since the order decides who is
 * handed out next.
 */
#include "framework/common/scene_object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;
using Layer = SceneObjectPool::PoolLayerType;

namespace {

struct Robot : Script {};
// Never added to the prefab, so a Get for this type finds nothing.
struct Missing : Script {};

// Deactivates its own object in Update, as pooled effects do when they finish.
struct SelfReleasing : Script {
    bool releaseNow = false;
    void Update() override {
        // The pool is not told. Turning the object off is itself the release, because Get looks at
        // the active flag.
        if (releaseNow) gameObject()->SetActive(false);
    }
};

// Takes an object from a pool in Update; runs after the objects it competes with.
struct Taker : Script {
    SceneObjectPool* pool = nullptr;
    GameObject* taken = nullptr;
    bool takeNow = false;
    void Update() override {
        // Keeps what the pool gave during the frame, so the test can compare it once the Step is
        // over.
        if (takeNow) taken = pool->Get();
    }
};

}  // namespace

class SceneObjectPoolTest : public axe_test::HeadlessTest {
protected:
    GameObject* rootObject = nullptr;
    SceneObjectPool* pool = nullptr;
    std::shared_ptr<Prefab> prefab;

    void SetUp() override {
        HeadlessTest::SetUp();
        // This builder adds the same components to each instance, which is why any pooled object
        // can be asked for Robot or SelfReleasing.
        prefab = std::make_shared<Prefab>("Robot", [](GameObject& root) {
            root.AddComponent<Robot>();
            root.AddComponent<SelfReleasing>();
        });
        // Layer, scale and rotation all differ from the root's layer of 5 and from the default
        // pose, so it shows in the result which source was used.
        prefab->layer = 7;
        prefab->localScale = glm::vec3(2.0f);
        prefab->localRotation = EulerToQuat({0, 90, 0});
        rootObject = GameObject::Create("PoolRoot");
        rootObject->SetLayer(5);
        pool = GameObject::Create("Pool")->AddComponent<SceneObjectPool>();
        // Assigned after AddComponent but before any Step or Get, which is early enough because
        // warm-up is what reads it.
        pool->_root = Ref<Transform>(&rootObject->transform());
        pool->_prefab = prefab;
    }

    // Copies the entries as raw pointers in list order, so whole lists can be compared. Each call
    // takes a new snapshot, and an older one does not follow later refills.
    std::vector<GameObject*> Items() const {
        std::vector<GameObject*> out;
        for (const auto& ref : pool->_items) out.push_back(ref.get());
        return out;
    }
};

TEST_F(SceneObjectPoolTest, WarmUpOnFirstFrameMakesFreeObjectsThenGrowsWhenAllAreInUse) {
    pool->_cacheCount = 3;
    Step();
    ASSERT_TRUE(pool->initialized());
    // These three are the warm-up's work alone, as no Get has been called yet.
    const auto made = Items();
    ASSERT_EQ(made.size(), 3u);
    for (GameObject* obj : made) {
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->transform().parent(), &rootObject->transform());
    }
    EXPECT_EQ(rootObject->transform().childCount(), 3);

    // A hidden root hides objects in use too; they must still count as taken.
    rootObject->SetActive(false);
    std::vector<GameObject*> taken;
    // Three calls use up the cached objects and the fourth has to grow the list. Judged by
    // activeInHierarchy, all would look free under the hidden root and the first object would be
    // given out again and again.
    for (int i = 0; i < 4; ++i) taken.push_back(pool->Get());
    EXPECT_EQ(std::vector<GameObject*>(taken.begin(), taken.begin() + 3), made);  // free ones first, in order
    ASSERT_NE(taken[3], nullptr);
    // Four different pointers in the set show that no object was handed out twice.
    EXPECT_EQ(std::set<GameObject*>(taken.begin(), taken.end()).size(), 4u);
    EXPECT_TRUE(taken[3]->activeSelf());
    EXPECT_EQ(Items().size(), 4u);
    EXPECT_EQ(Items().back(), taken[3]);
}

TEST_F(SceneObjectPoolTest, GetBeforeTheFirstFrameWarmsUpOnceAndTheFirstFrameDoesNotRepeatIt) {
    pool->_cacheCount = 2;
    GameObject* first = pool->Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    // Get makes both cached objects and takes one of them, instead of making only the one it
    // needs.
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items().front(), first);
    EXPECT_FALSE(Items().back()->activeSelf());
    Step();  // Start must not warm up again: that would release what was handed out
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(Items().size(), 2u);
}

TEST_F(SceneObjectPoolTest, WarmUpKeepsLiveEntriesAndReplacesDeadOnesInPlace) {
    Prefab other("Placed", nullptr);
    GameObject* kept = Instantiate(other);
    GameObject* doomed = Instantiate(other);
    // Three kinds of entry are set up: a live object, one about to be destroyed and an empty
    // reference.
    pool->_items = {Ref<GameObject>(kept), Ref<GameObject>(doomed), Ref<GameObject>()};
    pool->_cacheCount = 1;  // below the list's length: the list decides
    // The request is still pending when Step begins, so this slot has to be refilled like the
    // empty one.
    Destroy(doomed);
    Step();
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], kept);
    ASSERT_NE(items[1], nullptr);
    ASSERT_NE(items[2], nullptr);
    // The name shows that the refill came from the pool's own prefab and not from the "Placed"
    // one.
    EXPECT_EQ(items[1]->name(), "Robot(Clone)");
    EXPECT_EQ(items[2]->name(), "Robot(Clone)");
    for (GameObject* obj : items) {
        // `kept` was active when it was put in the list, and warm-up turns it off so that it
        // counts as free.
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->transform().parent(), &rootObject->transform());  // pre-filled ones join the root too
    }
}

TEST_F(SceneObjectPoolTest, EntryDestroyedBySomeoneElseIsReplacedAtItsPosition) {
    pool->_cacheCount = 3;
    Step();
    const auto before = Items();
    Destroy(before[0]);
    Step();
    // The search starts at slot 0, where the object is dead. Skipping that slot would return
    // before[1] and leave a hole in the list.
    GameObject* replacement = pool->Get();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, before[1]);  // the dead slot comes first and is refilled, not skipped
    EXPECT_TRUE(replacement->activeSelf());
    EXPECT_EQ(Items(), (std::vector<GameObject*>{replacement, before[1], before[2]}));

    // A destroy asked for this frame counts too: handing it out would lose it at the frame's end.
    Destroy(before[1]);
    // Slot 0 is in use, so the search reaches slot 1, whose object still exists but is due to be
    // destroyed. It is replaced there, and the list stays three long.
    GameObject* next = pool->Get();
    EXPECT_NE(next, before[1]);
    EXPECT_EQ(Items()[1], next);
    // This frame carries out the destroy of before[1], and the replacement has to survive it.
    Step();
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(SceneObjectPoolTest, NewObjectsFollowTheLayerScaleAndRotationOptions) {
    // One row of options with the layer they should lead to. The other expected values follow from
    // the flags in the loop below.
    struct Case {
        Layer layer;
        bool withRoot;
        bool prefabScale;
        bool prefabRotate;
        int expectedLayer;
    };
    // The template's layer is 7, the root's 5; a layer not chosen is whatever Instantiate gave (7).
    const Case cases[] = {
        {Layer::Root, true, false, false, 5},  {Layer::Root, false, true, true, 7},
        {Layer::Prefab, true, true, false, 7}, {Layer::Prefab, false, false, true, 7},
        {Layer::None, true, false, false, 7},
    };
    for (const Case& c : cases) {
        // Adds the row's options to any failure message, as all rows share the same checks.
        SCOPED_TRACE(testing::Message() << "layer " << static_cast<int>(c.layer) << " root " << c.withRoot << " scale "
                                        << c.prefabScale << " rotate " << c.prefabRotate);
        // Each row gets its own pool, so an object made under earlier options cannot be handed out
        // again.
        auto* p = GameObject::Create("Case")->AddComponent<SceneObjectPool>();
        p->_prefab = prefab;
        p->_layer = c.layer;
        p->_prefabScale = c.prefabScale;
        p->_prefabRotate = c.prefabRotate;
        if (c.withRoot) {
            p->_root = Ref<Transform>(&rootObject->transform());
        }
        // In the second row Layer::Root is chosen but there is no root to copy from, so the object
        // keeps layer 7 and has no parent.
        GameObject* obj = p->Get();
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->activeSelf());
        EXPECT_EQ(obj->layer(), c.expectedLayer);
        EXPECT_EQ(obj->transform().parent(), c.withRoot ? &rootObject->transform() : nullptr);
        EXPECT_EQ(obj->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(obj->transform().localScale(), c.prefabScale ? glm::vec3(2.0f) : glm::vec3(1.0f));
        const glm::quat rotation = c.prefabRotate ? prefab->localRotation : glm::quat(1, 0, 0, 0);
        // The absolute value accepts both signs of a quaternion. A missing 90 degree turn would
        // give about 0.71 and fail clearly.
        EXPECT_NEAR(std::abs(glm::dot(obj->transform().localRotation(), rotation)), 1.0f, 1e-5f);
    }
}

TEST_F(SceneObjectPoolTest, ReleaseAllFreesEverythingBackUnderTheRoot) {
    Transform& field = GameObject::Create("Field")->transform();
    // With a parent scaled by 3, keeping the world scale on reparenting would turn a local scale
    // of 2 into 2/3, so the checks below can tell the two apart.
    field.SetLocalScale(glm::vec3(3.0f));
    pool->_prefabScale = true;
    GameObject* a = pool->Get(&field);
    GameObject* b = pool->Get(&field);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &field);
    EXPECT_EQ(a->transform().localScale(), glm::vec3(2.0f));  // local pose kept under the new parent

    // The pool finds both objects through its own list, although they hang under the field and not
    // under its root.
    pool->ReleaseAll();
    for (GameObject* obj : {a, b}) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->transform().parent(), &rootObject->transform());
        EXPECT_EQ(obj->transform().localScale(), glm::vec3(2.0f));  // no drift on the round trip
    }
    // Slot 0 is free again and comes first, so `a` is reused and the list does not grow.
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(Items().size(), 2u);
}

TEST_F(SceneObjectPoolTest, ObjectThatDeactivatesItselfIsFreeForTheNextGetInTheSameFrame) {
    GameObject* robot = pool->Get();
    ASSERT_NE(robot, nullptr);
    auto* taker = GameObject::Create("Taker")->AddComponent<Taker>();
    taker->pool = pool;
    Step();  // Start for everyone
    // Both flags are set before the same Step, so the release and the take fall into one frame:
    // the robot's Update turns it off, then the taker's Update finds it free.
    robot->GetComponent<SelfReleasing>()->releaseNow = true;
    taker->takeNow = true;
    Step();
    EXPECT_EQ(taker->taken, robot);
    EXPECT_TRUE(robot->activeSelf());
    // A length of one shows that the taker did not cause a second object to be made.
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(SceneObjectPoolTest, GetOfAComponentTheTemplateLacksIsEmptyButTheObjectIsInUse) {
    axe_test::ExpectWarning("[SceneObjectPool] Pool: 'Robot(Clone)' has no component (ano");
    EXPECT_NE(pool->Get<Robot>(), nullptr);
    // The object is taken and activated even though the lookup finds no component, so the caller
    // gets null while slot 1 counts as in use.
    EXPECT_EQ(pool->Get<Missing>(), nullptr);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_TRUE(Items()[1]->activeSelf());
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "has no component"));
    // The object handed out stays taken, so the next Get makes another.
    EXPECT_NE(pool->Get(), Items()[1]);
}

TEST_F(SceneObjectPoolTest, WithoutATemplateGetIsEmptyAndTheListStaysClean) {
    axe_test::ExpectError("[SceneObjectPool] Pool: no template to make objects from");
    pool->_prefab = nullptr;
    pool->_cacheCount = 2;
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->Get<Robot>(), nullptr);
    // A warm-up that cannot make objects must not leave two empty slots behind, although the cache
    // count asks for two.
    EXPECT_TRUE(pool->_items.empty());
    EXPECT_TRUE(log->Contains(LogChannel::Error, "[SceneObjectPool] Pool: no template"));
    // The first frame also has to get through without a template after the failed calls.
    Step();
}
