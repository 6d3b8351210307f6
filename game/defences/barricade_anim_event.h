#pragma once
// On the barricade's animated model: its appearance animation calls the placement effect.

#include "platform/animation/animation_event.h"
#include "platform/scene/script.h"

namespace Sources {

class BarricadeAnimEvent : public platform::Script, public platform::IAnimationEventHandler {
public:
    /// The placement effect at this model's position, a little above the ground.
    void OnSpawnbarricadeEvent();

    void OnAnimationEvent(const platform::AnimationEvent& e) override;

protected:
    /// The barricade is placed by activating it: the appearance plays from its start each time.
    void OnEnable() override;
};

}  // namespace Sources
