#include "game/scene/game_content.h"

#include "framework/core/game.h"
#include "game/ads/vexa_ads_network.h"
#include "game/config/game_config.h"
#include "game/scene/game_scene_builder.h"
#include "game/social/facebook_instance.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace Sources {

void RegisterGameContent() {
    platform::Resources::RegisterType<GameConfig>();
    platform::Resources::RegisterType<VexaAdsNetwork>();
    // Registered here, not from a static initialiser: those are dropped from static libraries.
    platform::BeforeFirstScene(&Quorvel::Game::InitializeFramework);
    platform::BeforeFirstScene(&FacebookInstance::Initialize);
    // The boot scene has no scene root: the core activates whatever it ends up in by itself.
    platform::SceneManager::Register("Boot", [] { platform::GameObject::Create("Main Camera"); });
    platform::SceneManager::Register("Game", BuildGameScene);
    platform::SceneManager::SetFirstScene("Boot");
}

}  // namespace Sources
