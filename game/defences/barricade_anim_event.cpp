/*
 * Restarts the model's appearance animation on each activation and turns its named event into the
 * placement effect.
 */
#include "game/defences/barricade_anim_event.h"

#include "game/effects/sfx_effects.h"
#include "game/round/game.h"
#include "platform/animation/animation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Sources {

void BarricadeAnimEvent::OnSpawnbarricadeEvent() {
    if (auto effects = Game::SFX_Effects()) effects->GetSpawnBarricadeSFX(transform()->position() + glm::vec3(0, 0.2f, 0));
}

void BarricadeAnimEvent::OnAnimationEvent(const platform::AnimationEvent& e) {
    // The name must match the clip's event exactly; other events are ignored.
    if (e.functionName == "OnSpawnbarricadeEvent") OnSpawnbarricadeEvent();
}

void BarricadeAnimEvent::OnEnable() {
    platform::Animation* animation = GetComponent<platform::Animation>();
    if (animation == nullptr || !animation->clip) return;
    // Stopping first keeps a run cut off halfway from being continued.
    animation->Stop();
    animation->Play();
}

}  // namespace Sources
