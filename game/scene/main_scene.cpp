#include "game/scene/main_scene.h"

#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/store/store_processing.h"

namespace Sources {

void MainScene::Setup() {
    Quorvel::GameScene::Setup();
    Game::Config();
    Game::Session();
    Game::GameManager();
    // Created on request: from now on it listens to the store.
    Game::Get<StoreProcessing>();
}

}  // namespace Sources
