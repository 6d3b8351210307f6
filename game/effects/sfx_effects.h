#pragma once
// The short visual effects of the fight, each with its sound, taken from pools.

#include <glm/vec3.hpp>

#include "game/round/registered_script.h"

namespace Sources {

class SFX_Effects : public RegisteredScript {
public:
    // Each takes an effect from its pool, places it at the position plus its upward offset, and
    // plays its sound 0.1 s later.
    void GetHitRobotSFX(glm::vec3 position);
    void GetHitBarricadeSFX(glm::vec3 position);
    void GetFadeoutEnemySFX(glm::vec3 position);
    void GetExplosionEnemySFX(glm::vec3 position);
    void GetAnnigilationEnemySFX(glm::vec3 position);
    void GetAnnigilationLightningEnemySFX(glm::vec3 position);
    void GetSpawnBarricadeSFX(glm::vec3 position);

    /// Returns every effect to its pool.
    void ResetAllSFX();
};

}  // namespace Sources
