#pragma once
// The short visual effects of the fight, each with its sound: every kind has its own pool, and
// an effect returns to it by deactivating itself when it has played.

#include <string>

#include <glm/vec3.hpp>

#include "game/round/registered_script.h"

class SceneObjectPool;

namespace Sources {

class SFX_Effects : public RegisteredScript {
public:
    // Set in the scene.
    platform::Ref<SceneObjectPool> m_hitEnemyEffectPool;
    platform::Ref<SceneObjectPool> m_hitBarricadeEffectPool;
    platform::Ref<SceneObjectPool> m_fadeoutEnemyEffectPool;
    platform::Ref<SceneObjectPool> m_spawnBarricadeEffectPool;
    platform::Ref<SceneObjectPool> m_explosionEnemyEffectPool;
    platform::Ref<SceneObjectPool> m_annigilationEnemyEffectPool;
    platform::Ref<SceneObjectPool> m_annigilationLightningEnemyEffectPool;

    // Each takes an effect from its pool, places it at the position plus its upward offset, and
    // plays its sound 0.1 s later.
    void GetHitRobotSFX(glm::vec3 position);
    void GetHitBarricadeSFX(glm::vec3 position);
    void GetFadeoutEnemySFX(glm::vec3 position);
    void GetExplosionEnemySFX(glm::vec3 position);
    void GetAnnigilationEnemySFX(glm::vec3 position);
    void GetAnnigilationLightningEnemySFX(glm::vec3 position);
    void GetSpawnBarricadeSFX(glm::vec3 position);

    /// Returns every effect to its pool: whatever is on screen disappears.
    void ResetAllSFX();

private:
    void Play(const platform::Ref<SceneObjectPool>& pool, glm::vec3 position, float upwardOffset,
              const std::string& sound);
};

}  // namespace Sources
