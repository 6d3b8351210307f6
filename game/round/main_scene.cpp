/*
 * After the base setup, asks for config, session and round manager, the last created if absent.
 */
#include "game/round/main_scene.h"

#include "game/round/game.h"
#include "game/round/game_manager.h"

namespace Sources {

void MainScene::Setup() {
    Quorvel::GameScene::Setup();
    Game::Config();
    Game::Session();
    Game::GameManager();
}

}  // namespace Sources
