/*
 * Drives small object trees through a headless host and checks which script hooks run, in what
 * order and in which frame, from waking to destruction. Most tests attach Recorder components that
 * write "label.Hook" entries to one shared log, change the tree or call Step, then compare the
 * whole list. Take also empties the log, so a bare Take drops the setup calls and the next
 * comparison sees only what came after it. Small scripts with a flag or counter stand in where a
 * hook must throw, be read at once or switch others.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/world.h"
#include "tests/support/headless_test.h"
#include "tests/support/recorder.h"
#include "tests/support/log_expectations.h"

using namespace platform;
using axe_test::CallLog;
using axe_test::Recorder;
using Calls = std::vector<std::string>;

class Lifecycle : public axe_test::HeadlessTest {
protected:
    CallLog calls;

    // On an active object outside a build, AddComponent runs Awake and OnEnable before it returns,
    // so before Init has handed over the log. Tests that want to see those two hooks add to an
    // inactive object or go through a prefab. With frames left false, stepping adds no Update
    // entries.
    Recorder* Add(GameObject* obj, const std::string& label, bool frames = false) {
        auto* r = obj->AddComponent<Recorder>();
        r->Init(calls, label, frames);
        return r;
    }
    // A parent with one child, both recording; built as a prefab so Init runs before Awake.
    GameObject* MakeTree(bool frames = false) {
        // Waking is held back until the builder returns, for objects created inside it too, which
        // is why the child's Awake is also recorded.
        Prefab prefab("Parent", [&, frames](GameObject& root) {
            root.AddComponent<Recorder>()->Init(calls, "parent", frames);
            GameObject* child = GameObject::Create("Child");
            child->transform().SetParent(&root.transform(), false);
            child->AddComponent<Recorder>()->Init(calls, "child", frames);
        });
        return Instantiate(prefab);
    }
};

TEST_F(Lifecycle, BuiltTreeWakesAfterBuilderThenStartsBeforeFirstUpdate) {
    GameObject* root = MakeTree(true);
    // Waking goes object by object: the parent gets both hooks before the child gets its first.
    EXPECT_EQ(calls.Take(), (Calls{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(root->name(), "Parent(Clone)");
    Step();
    // Frame hooks go the other way round: each one finishes for both scripts before the next
    // begins. No FixedUpdate is listed because a first Step of default length reaches no fixed
    // step; tests that have stepped once before do see one.
    EXPECT_EQ(calls.Take(), (Calls{"parent.Start", "child.Start", "parent.Update", "child.Update", "parent.LateUpdate",
                                   "child.LateUpdate"}));
}

TEST_F(Lifecycle, ScriptThereBeforeTheFirstFrameStartsBeforeItsFirstFixedStep) {
    Add(GameObject::Create("Early"), "r", true);
    calls.Take();
    Step(0.05f);  // long enough for fixed steps in the very first frame
    const Calls frame = calls.Take();
    ASSERT_FALSE(frame.empty());
    // Start in front of the list puts it ahead of every fixed step, however many the long frame
    // ran.
    EXPECT_EQ(frame.front(), "r.Start");
    EXPECT_NE(std::find(frame.begin(), frame.end(), "r.FixedUpdate"), frame.end());
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "r.Start"), 1);
}

TEST_F(Lifecycle, DeactivationAndReactivationWalkTheTreeParentFirst) {
    GameObject* root = MakeTree();
    Step();
    calls.Take();
    GameObject* child = root->transform().GetChild(0)->gameObject();

    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls.Take(), (Calls{"parent.OnDisable", "child.OnDisable"}));

    child->SetActive(false);  // no change seen: already inactive in the hierarchy
    EXPECT_TRUE(calls.Take().empty());
    // The child's own flag is now false, so waking the root reaches the parent alone; the child
    // needs its own SetActive(true).
    root->SetActive(true);
    EXPECT_EQ(calls.Take(), (Calls{"parent.OnEnable"}));
    child->SetActive(true);
    EXPECT_EQ(calls.Take(), (Calls{"child.OnEnable"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWakesAtFirstActivationAndStartsOnlyThen) {
    GameObject* obj = GameObject::Create("Sleeper");
    obj->SetActive(false);
    Add(obj, "r", true);
    Step();
    EXPECT_TRUE(calls.Take().empty());
    obj->SetActive(true);
    EXPECT_EQ(calls.Take(), (Calls{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(calls.Take(), (Calls{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBehaviourWakesButIsNotEnabledOrStarted) {
    Prefab prefab("P", [&](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->Init(calls, "r", true);
        // Runs inside the builder, before waking, so OnEnable never fires. Awake still does, as it
        // depends on the object being active and not on the component being enabled.
        r->SetEnabled(false);
    });
    GameObject* obj = Instantiate(prefab);
    EXPECT_EQ(calls.Take(), (Calls{"r.Awake"}));
    Step();
    EXPECT_TRUE(calls.Take().empty());
    obj->GetComponent<Recorder>()->SetEnabled(true);
    EXPECT_EQ(calls.Take(), (Calls{"r.OnEnable"}));
    Step();
    EXPECT_EQ(calls.Take(), (Calls{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameDisablingThenDestroyingTheTree) {
    GameObject* root = MakeTree();
    Step();
    calls.Take();
    // These references turn false once their objects are gone, so they can be tested after the
    // Step where raw pointers could not.
    Ref<GameObject> rootRef(root);
    Ref<GameObject> childRef(root->transform().GetChild(0)->gameObject());

    Destroy(root);
    EXPECT_TRUE(rootRef);  // still there for the rest of the frame
    EXPECT_TRUE(calls.Take().empty());
    Step();
    // Two passes over the tree: everything is disabled before anything is destroyed.
    EXPECT_EQ(calls.Take(), (Calls{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(Lifecycle, NeverAwakenedComponentGetsNoOnDestroy) {
    GameObject* obj = GameObject::Create("Off");
    obj->SetActive(false);
    Add(obj, "r");
    Destroy(obj);
    Step();
    EXPECT_TRUE(calls.Take().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject* obj = GameObject::Create("Two");
    Recorder* a = Add(obj, "a");
    Add(obj, "b");
    Step();
    calls.Take();
    Destroy(a);
    Step();
    EXPECT_EQ(calls.Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
    ASSERT_NE(obj->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(obj->GetComponent<Recorder>()->label, "b");
}

TEST_F(Lifecycle, ReparentingUnderInactiveParentDisables) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* obj = GameObject::Create("Obj");
    Add(obj, "r");
    calls.Take();
    obj->transform().SetParent(&parent->transform());
    EXPECT_EQ(calls.Take(), (Calls{"r.OnDisable"}));
    // No SetActive call is needed: leaving the inactive parent is enough to enable the script
    // again, within SetParent itself.
    obj->transform().SetParent(nullptr);
    EXPECT_EQ(calls.Take(), (Calls{"r.OnEnable"}));
}

TEST_F(Lifecycle, ApplicationEventsReachLiveScriptsInCreationOrder) {
    Add(GameObject::Create("A"), "a");
    GameObject* off = GameObject::Create("Off");
    Add(off, "off");
    off->SetActive(false);
    Add(GameObject::Create("B"), "b");
    Step();
    calls.Take();
    host->SetFocus(false);
    host->SetPause(true);
    Step();
    EXPECT_EQ(calls.Take(), (Calls{"a.Focus(false)", "b.Focus(false)", "a.Pause(true)", "b.Pause(true)"}));
    host->Quit();
    EXPECT_FALSE(host->isRunning());
    // Quitting finishes one object before the next, unlike Destroy on a tree. The inactive object
    // was awake once, so it gets OnDestroy, but no second OnDisable.
    EXPECT_EQ(calls.Take(), (Calls{"a.Quit", "b.Quit", "a.OnDisable", "a.OnDestroy", "off.OnDestroy", "b.OnDisable",
                                   "b.OnDestroy"}));
}

namespace {
struct Thrower : Script {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the test can tell that the hook was entered exactly once.
        ++updates;
        throw std::runtime_error("boom");
    }
};
}  // namespace

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    axe_test::ExpectError("Exception in Update of T");
    auto* t = GameObject::Create("T")->AddComponent<Thrower>();
    Add(GameObject::Create("After"), "after", true);
    Step();
    EXPECT_EQ(t->updates, 1);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "boom"));
    EXPECT_EQ(calls.Take(), (Calls{"after.Start", "after.Update", "after.LateUpdate"}));
}

namespace {
// A flag on the script itself can be read straight after AddComponent, where a Recorder would have
// no log yet.
struct Woken : Script {
    bool awake = false;
    void Awake() override { awake = true; }
};
}  // namespace

TEST_F(Lifecycle, ThrowingBuilderIsLoggedAndWhatItBuiltStillWakes) {
    axe_test::ExpectError("Exception while building objects: bad build");
    axe_test::ExpectError("Exception while building objects: unknown exception");
    // One throws a standard exception, whose text must reach the log, the other a plain int, which
    // has no text and is logged as unknown.
    const std::vector<std::pair<const char*, std::function<void()>>> throwers = {
        {"bad build", [] { throw std::runtime_error("bad build"); }},
        {"unknown exception", [] { throw 42; }},
    };
    for (const auto& entry : throwers) {
        // Not a structured binding: clang before 16 cannot capture one in the builder below.
        const char* logged = entry.first;
        const std::function<void()>& thrower = entry.second;
        SCOPED_TRACE(logged);
        Prefab prefab("P", [&](GameObject& root) {
            // Added before the throw, so there is something left to wake when the builder fails.
            Add(&root, "built");
            thrower();
        });
        EXPECT_NO_THROW(Instantiate(prefab));
        EXPECT_TRUE(log->Contains(LogChannel::Error, logged));
        EXPECT_EQ(calls.Take(), (Calls{"built.Awake", "built.OnEnable"}));
        // The build ended: a component added outside one wakes at once.
        EXPECT_TRUE(GameObject::Create("Later")->AddComponent<Woken>()->awake);
    }
}

namespace {
struct Counter : Script {
    int updates = 0;
    void Update() override { ++updates; }
};
// Turns others on and off from inside the frame's pass.
struct Switcher : Script {
    std::vector<Counter*> on, off;
    void Update() override {
        for (Counter* c : on) c->SetEnabled(true);
        for (Counter* c : off) c->SetEnabled(false);
    }
};
}  // namespace

// Only live scripts are visited, across more than one word of the live list: one switched on
// earlier in the same pass is called in it, one switched off is not, in the same word or a later one.
TEST_F(Lifecycle, ScriptsSwitchedDuringAPassAreCalledOnlyWhileLive) {
    // Created first so that its Update runs ahead of the counters it switches in the same pass.
    auto* switcher = GameObject::Create("Switcher")->AddComponent<Switcher>();
    std::vector<Counter*> counters;
    for (int i = 0; i < 140; ++i) counters.push_back(GameObject::Create("C" + std::to_string(i))->AddComponent<Counter>());
    GameObject* pooled = GameObject::Create("Pooled");
    pooled->AddComponent<Counter>();
    pooled->SetActive(false);
    // Lets the counters start while all are enabled, so 3 and 100 have no Start outstanding when
    // they are switched back on mid-pass.
    Step();
    counters[3]->SetEnabled(false);
    counters[100]->SetEnabled(false);
    switcher->on = {counters[3], counters[100]};
    switcher->off = {counters[5], counters[70]};
    for (Counter* c : counters) c->updates = 0;
    Step();
    // Counters 3 and 100 enter the pass disabled and still reach 1, while 5 and 70 enter it
    // enabled and stay at 0. The others count 1 as usual.
    for (int i = 0; i < 140; ++i) EXPECT_EQ(counters[i]->updates, (i == 5 || i == 70) ? 0 : 1) << i;
    EXPECT_EQ(pooled->GetComponent<Counter>()->updates, 0);
}
