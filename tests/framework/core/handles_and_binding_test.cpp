// Hidden host objects and field binding, driven through the headless engine.

#include <gtest/gtest.h>

#include "framework/core/game.h"
#include "framework/core/game_binding.h"
#include "framework/core/game_registry.h"
#include "framework/core/handle_coroutine.h"
#include "framework/core/handle_gui.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tasks/task.h"
#include "tests/support/headless_test.h"

namespace {

using Quorvel::BindType;

class HandlesTest : public axe_test::HeadlessTest {};

// The name does not identify a handle: asking twice for "X" makes two host objects that share a
// name.
TEST_F(HandlesTest, GlobalHandlesAreDistinctObjectsUnderCoreAndRunTasks) {
    auto* a = Quorvel::HandleCoroutine::CreateGlobal("X");
    auto* b = Quorvel::HandleCoroutine::CreateGlobal("X");
    ASSERT_NE(a, b);
    EXPECT_EQ(a->gameObject()->name(), "HandleCoroutine_X");
    EXPECT_EQ(b->gameObject()->name(), "HandleCoroutine_X");
    platform::GameObject* core = platform::GameObject::Find("[CORE]");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(a->transform()->parent(), &core->transform());
    EXPECT_EQ(b->transform()->parent(), &core->transform());

    int frames = 0;
    // The counter is passed as a parameter rather than captured. The lambda object is gone after
    // this statement, while the coroutine lives on and would otherwise read captures that no
    // longer exist.
    a->StartCoroutine([](int& n) -> platform::Task {
        for (;;) {
            ++n;
            co_await platform::NextFrame{};
        }
    }(frames));
    StepFrames(3);
    // At least 3, since the count may include a first run up to the co_await when the coroutine
    // starts.
    EXPECT_GE(frames, 3);
}

// Handles made with Create hang under "[SETUP]", whereas global ones hang under "[CORE]".
TEST_F(HandlesTest, SceneHandleGoesUnderSetupAndGuiCallbackMayBeEmpty) {
    auto* gui = Quorvel::HandleGui::Create("Ads");
    EXPECT_EQ(gui->transform()->parent(), &platform::GameObject::Find("[SETUP]")->transform());
    int draws = 0;
    gui->SetCallback([&] { ++draws; });
    Step();
    EXPECT_EQ(draws, 1);
    gui->SetCallback(nullptr);
    Step();  // the GUI pass runs the do-nothing callback
    EXPECT_EQ(draws, 1);
}

struct Settings : platform::Object {};
struct Lazy : platform::Object, Quorvel::ICreateOnRequest {};

struct Part : platform::Script {};

// Has one field for each kind of binding. The static counter is shared by all instances and goes
// up each time the bindings are declared, which shows how often the class was scanned.
struct Bound : platform::Script, Quorvel::IBindable {
    static inline int declared = 0;
    platform::Ref<Part> universalPart;
    std::shared_ptr<Settings> container;
    std::shared_ptr<Lazy> framework;
    platform::Ref<Part> behaviourPart;
    void DeclareBindings(Quorvel::Binder& b) override {
        ++declared;
        b.Bind(universalPart);
        b.Bind(container, BindType::Container);
        b.Bind(framework, BindType::Framework);
        b.Bind(behaviourPart, BindType::Behaviour);
    }
};

// Installs its own registry as the game's core, because the Framework kind finds its object
// without being given a container.
class BindingTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Quorvel::Game::State() = {};
        Quorvel::Game::SetCore(&core);
    }
    void TearDown() override {
        // The registry is a member and dies with the fixture, so the global pointer to it is
        // cleared first.
        Quorvel::Game::SetCore(nullptr);
        Quorvel::Game::State() = {};
        HeadlessTest::TearDown();
    }
    Quorvel::GameRegistry core;
};

TEST_F(BindingTest, EachKindTakesItsValueFromItsSource) {
    auto* go = platform::GameObject::Create("bound");
    auto* own = go->AddComponent<Part>();
    auto* bound = go->AddComponent<Bound>();
    auto* other = platform::GameObject::Create("other")->AddComponent<Part>();
    // A decoy: universalPart would take this one if the registry were searched before the
    // component's own scene object.
    core.Add(other->shared_from_this());  // the registry holds another Part
    core.Add(std::make_shared<Settings>());

    auto keep = std::make_shared<Settings>();
    bound->container = keep;
    // Without a container, the Container field is skipped rather than set to null, so a value
    // assigned earlier survives. The other three kinds are still filled in.
    Quorvel::GameBinding::Setup(*bound, nullptr);
    EXPECT_EQ(bound->universalPart.get(), own);  // own scene object first
    EXPECT_EQ(bound->container, keep);           // no container: left as it was
    ASSERT_NE(bound->framework, nullptr);        // created on request and registered
    EXPECT_TRUE(core.Contains(bound->framework.get()));
    EXPECT_EQ(bound->behaviourPart.get(), own);

    // With a container given, the field is overwritten even though it already held a value.
    Quorvel::GameBinding::Setup(*bound, &core);
    EXPECT_NE(bound->container, keep);
    EXPECT_EQ(bound->container, core.Get<Settings>());
}

// Compares against the count at the start because other tests may have scanned the class already.
// The difference is then 0, and it is 1 when this test runs first.
TEST_F(BindingTest, AClassIsScannedOncePerRun) {
    const int before = Bound::declared;
    for (int i = 0; i < 3; ++i) {
        auto* go = platform::GameObject::Create("b");
        Quorvel::GameBinding::Setup(*go->AddComponent<Bound>(), &core);
    }
    EXPECT_LE(Bound::declared - before, 1);
}

}  // namespace
