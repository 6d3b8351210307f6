#include "game/scene/game_content.h"

#include "game/config/game_config.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace Sources {

void RegisterGameContent() {
    platform::Resources::RegisterType<GameConfig>();
    // The boot scene holds nothing yet; the framework core and the game scenes build on it.
    platform::SceneManager::Register("Boot", [] { platform::GameObject::Create("Main Camera"); });
    platform::SceneManager::SetFirstScene("Boot");
}

}  // namespace Sources
