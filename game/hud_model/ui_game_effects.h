#pragma once
// The in-game health bars over robots, the barricade and the home, taken from one pool.

#include <glm/vec3.hpp>

#include "game/round/registered_script.h"
#include "platform/core/object.h"

class SceneObjectPool;

namespace Sources {

class IDamageReceiver;
class UIHealthBar;

class UIGameEffects : public RegisteredScript {
public:
    /// Set in the scene; its template carries a UIHealthBar. Empty: no bars are shown.
    platform::Ref<SceneObjectPool> m_healthBarPool;
    /// Set in the scene; its template carries a ScorePopup. Empty: no "+N" is shown.
    platform::Ref<SceneObjectPool> m_scorePopupPool;

    /// A bar from the pool following `damageReceiver` at `offsetPos`; null without a pool.
    UIHealthBar* GetHealthBar(IDamageReceiver* damageReceiver, glm::vec3 offsetPos, float initialValue, float maxValue);
    /// A "+amount" floating up from `position`; nothing without a pool.
    void ShowScorePopup(glm::vec3 position, int amount);
    /// Returns every health bar and score popup to its pool.
    void ClearAllEffects();
};

}  // namespace Sources
