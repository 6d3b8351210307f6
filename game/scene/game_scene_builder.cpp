#include "game/scene/game_scene_builder.h"

#include "game/config/game_config_loader.h"
#include "game/scene/field_layout.h"
#include "game/scene/main_scene.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"

namespace Sources {

void BuildGameScene() {
    FieldLayout::RegisterLayers();
    // One for the whole scene: the field's aiming and the screens share it.
    platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    BuildEnvironment();
    BuildEnemyContent();
    BuildEffectContent();
    BuildDefenceContent();
    BuildPlayerContent();
    BuildScreenContent();
    platform::GameObject::Create("GameConfigLoader")->AddComponent<GameConfigLoader>();
    // Last: the root registers the scene once the core is ready, after every singleton above.
    platform::GameObject::Create("MainScene")->AddComponent<MainScene>();
}

}  // namespace Sources
