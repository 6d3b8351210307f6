#include "game/scene/game_content.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace Sources {

void RegisterGameContent() {
    // The boot scene holds nothing yet; the framework core and the game scenes build on it.
    platform::SceneManager::Register("Boot", [] { platform::GameObject::Create("Main Camera"); });
    platform::SceneManager::SetFirstScene("Boot");
}

}  // namespace Sources
