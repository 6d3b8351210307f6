#include "game/scene/game_scene_builder.h"

#include "game/config/game_config_loader.h"
#include "game/round/main_scene.h"
#include "game/scene/field_layout.h"
#include "platform/scene/game_object.h"

namespace Sources {

void BuildGameScene() {
    FieldLayout::RegisterLayers();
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
