/*
 * Takes health bars and score popups from their pools, sets them up for the caller and returns
 * them all on request. Each pool is checked on its own, so leaving one unset turns off that effect
 * alone.
 */
#include "game/hud_model/ui_game_effects.h"

#include "framework/common/scene_object_pool.h"
#include "game/hud_model/score_popup.h"
#include "game/hud_model/ui_health_bar.h"
#include "game/round/game.h"

namespace Sources {

std::shared_ptr<UIGameEffects> Game::UIGameEffects() {
    static platform::Ref<Sources::UIGameEffects> cache;
    return Cached(cache);
}

UIHealthBar* UIGameEffects::GetHealthBar(IDamageReceiver* damageReceiver, glm::vec3 offsetPos, float initialValue,
                                         float maxValue) {
    SceneObjectPool* pool = m_healthBarPool.get();
    if (pool == nullptr) return nullptr;
    UIHealthBar* bar = pool->Get<UIHealthBar>();
    // The pool's answer may be null, and it is passed on as it is, so callers have to check the
    // pointer even when a pool is set.
    if (bar != nullptr) bar->SetParametersHealthBar(damageReceiver, offsetPos, initialValue, maxValue);
    return bar;
}

void UIGameEffects::ShowScorePopup(glm::vec3 position, int amount) {
    SceneObjectPool* pool = m_scorePopupPool.get();
    if (pool == nullptr) return;
    if (ScorePopup* popup = pool->Get<ScorePopup>()) popup->Play(position, amount);
}

void UIGameEffects::ClearAllEffects() {
    if (SceneObjectPool* pool = m_healthBarPool.get()) pool->ReleaseAll();
    if (SceneObjectPool* pool = m_scorePopupPool.get()) pool->ReleaseAll();
}

}  // namespace Sources
