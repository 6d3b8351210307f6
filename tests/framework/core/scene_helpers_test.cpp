// The self-registering component and the scene singleton accessor, in a running engine.

#include <gtest/gtest.h>

#include "framework/core/component_singleton.h"
#include "framework/core/game.h"
#include "framework/core/game_behaviour.h"
#include "framework/core/game_registry.h"
#include "platform/scene/game_object.h"
#include "tests/support/headless_test.h"

namespace SceneProbe {
// Empty on purpose: registering and unregistering come entirely from the base class.
class Self : public Quorvel::GameBehaviour {};
class Player : public Quorvel::ComponentSingleton<Player> {};
}  // namespace SceneProbe

namespace {

using platform::LogChannel;

class SceneHelpersTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Quorvel::Game::State() = {};
        Quorvel::Game::SetCore(&core);
    }
    void TearDown() override {
        // Drops the global pointer before the registry, a member of this fixture, is destroyed.
        Quorvel::Game::SetCore(nullptr);
        HeadlessTest::TearDown();
    }
    Quorvel::GameRegistry core;
};

// Nothing here calls Add: attaching the component registers it, disabling takes it out and
// enabling puts it back. The final size of 1 rules out a double entry.
TEST_F(SceneHelpersTest, GameBehaviourIsRegisteredWhileEnabled) {
    auto* self = platform::GameObject::Create("self")->AddComponent<SceneProbe::Self>();
    EXPECT_TRUE(core.Contains(self));
    self->SetEnabled(false);
    EXPECT_FALSE(core.Contains(self));
    self->SetEnabled(true);
    EXPECT_EQ(core.GetAll<SceneProbe::Self>().size(), 1u);
}

// A failed lookup logs a line and is not remembered, so a player created afterwards is found. With
// two in the scene, the accessor returns the one on p1.
TEST_F(SceneHelpersTest, SingletonIsFoundRememberedAndLookedForAgainOnceDestroyed) {
    EXPECT_EQ(SceneProbe::Player::instance(), nullptr);
    EXPECT_EQ(log->Count(LogChannel::Info,
                         "An instance of SceneProbe.Player is needed in the scene, but there is none."),
              1);

    platform::GameObject* first = platform::GameObject::Create("p1");
    auto* player = first->AddComponent<SceneProbe::Player>();
    platform::GameObject::Create("p2")->AddComponent<SceneProbe::Player>();
    EXPECT_EQ(SceneProbe::Player::instance(), player);
    platform::Destroy(first);
    // Lets the frame finish, so that the destruction has taken effect before the accessor is asked
    // again and has to settle on p2.
    Step();
    SceneProbe::Player* next = SceneProbe::Player::instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, player);
    EXPECT_EQ(next->gameObject()->name(), "p2");
}

}  // namespace
