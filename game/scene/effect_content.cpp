#include "game/effects/sfx_effects.h"
#include "game/scene/game_scene_builder.h"
#include "platform/scene/game_object.h"

namespace Sources {

void BuildEffectContent() { platform::GameObject::Create("SFX_Effects")->AddComponent<SFX_Effects>(); }

}  // namespace Sources
