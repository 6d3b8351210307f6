// The shipped start-up asset brings the shipped configuration in, and the game scene's loader
// refreshes it.

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/game.h"
#include "game/config/game_config.h"
#include "game/config/game_config_loader.h"
#include "game/round/game.h"
#include "game/scene/game_content.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/io/resources.h"
#include "platform/scene/scene_manager.h"

namespace Sources {
namespace {

// Boots the registered game content on a headless host and keeps it running for the test.
// Registrations are cleared before RegisterGameContent so that none from an earlier test remain,
// and the content is registered before the host starts.
class GameConfigStartupTest : public testing::Test {
protected:
    void SetUp() override {
        log = std::make_unique<platform::LogCapture>();
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        RegisterGameContent();
        host = std::make_unique<platform::HeadlessHost>();
        host->Start();
        // The limit of 120 frames makes a start-up that never awakens fail in the test instead of
        // hanging it.
        for (int i = 0; i < 120 && !Quorvel::Game::State().Awakened; ++i) host->Step();
    }
    void TearDown() override {
        // The host goes first, while resources and scene registrations still exist; the log goes
        // last, so it still captures what the teardown writes.
        host.reset();
        platform::Resources::ResetForTests();
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        log.reset();
    }
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
};

TEST_F(GameConfigStartupTest, ShippedStartupRegistersACopyOfTheShippedConfig) {
    ASSERT_TRUE(Quorvel::Game::State().Ready);
    auto config = Game::Config();
    ASSERT_TRUE(config);
    auto shipped = platform::Resources::Load<GameConfig>("GameConfig");
    ASSERT_TRUE(shipped);
    // This compares pointers and the next check compares contents: a different object with equal
    // fields is a copy.
    EXPECT_NE(config, shipped);  // the stored asset never changes
    EXPECT_EQ(config->FieldsText(), shipped->FieldsText());
    // The same object must also be found under the framework's type, or framework and game would
    // read different configurations.
    EXPECT_EQ(Game::Get<Quorvel::AppConfig>(), config);
    EXPECT_TRUE(log->Lines(platform::LogChannel::Error).empty());
}

TEST_F(GameConfigStartupTest, GameSceneLoaderCompletesWithTheShippedAddress) {
    auto loader = Game::GameConfigLoader();
    ASSERT_TRUE(loader);
    int completions = 0;
    // The counter tells a callback that was lost from one that ran twice; both would fail the
    // check for exactly 1.
    loader->LoadGameConfig([&] { ++completions; });
    host->Step();
    // The shipped asset names no sheet: nothing is requested and the next screen opens.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(platform::WebRequest::ActiveCount(), 0);
}

}  // namespace
}  // namespace Sources
