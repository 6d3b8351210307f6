#include "game/scene/game_content.h"

#include "framework/core/game.h"
#include "framework/core/game_scene.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace Sources {

void RegisterGameContent() {
    // Registered here, not from a static initialiser: those are dropped from static libraries.
    platform::BeforeFirstScene(&Quorvel::Game::InitializeFramework);
    // The boot scene has no scene root: the core activates whatever it ends up in by itself.
    platform::SceneManager::Register("Boot", [] { platform::GameObject::Create("Main Camera"); });
    platform::SceneManager::Register("Game", [] {
        platform::GameObject::Create("Main Camera");
        platform::GameObject::Create("MainScene")->AddComponent<Quorvel::GameScene>();
    });
    platform::SceneManager::SetFirstScene("Boot");
}

}  // namespace Sources
