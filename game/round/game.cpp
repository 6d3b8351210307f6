/*
 * Turns raw object pointers into shared ones for the locator to add or remove, ignoring null, and
 * quits the application.
 */
#include "game/round/game.h"

#include "platform/app/application.h"

namespace Sources {

void Game::Close() { platform::Application::Quit(); }

void Game::Register(platform::Object* obj) {
    if (obj != nullptr) Add(platform::SharedFrom<platform::Object>(obj));
}

void Game::Unregister(platform::Object* obj) {
    if (obj != nullptr) Remove(platform::SharedFrom<platform::Object>(obj));
}

}  // namespace Sources
