#include "tests/game/support/round_fixture.h"

#include "framework/core/game.h"
#include "game/scene/game_content.h"
#include "platform/io/resources.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/scene_manager.h"

namespace axe_test {

void RoundTest::SetUp() {
    log = std::make_unique<platform::LogCapture>();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    Sources::RegisterGameContent();
    options.dataDir = dataDir.path();
    options.seed = 1;
    if (startInSetUp) StartGameScene();
}

void RoundTest::StartGameScene() {
    host = std::make_unique<platform::HeadlessHost>(options);
    host->Start();
    for (int i = 0; i < 600 && !Quorvel::Game::State().Awakened; ++i) host->Step(kFrame);
    ASSERT_TRUE(Quorvel::Game::State().Awakened) << "the game scene never became active";
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
}

void RoundTest::TearDown() {
    host.reset();
    platform::Resources::ResetForTests();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    platform::LayerMask::ResetLayerNames();
    log.reset();
}

}  // namespace axe_test
