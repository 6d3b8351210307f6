#include "game/scene/game_scene_builder.h"
#include "game/screens/ui_game_effects.h"
#include "platform/scene/game_object.h"

namespace Sources {

void BuildScreenContent() { platform::GameObject::Create("UIGameEffects")->AddComponent<UIGameEffects>(); }

}  // namespace Sources
