#include "game/effects/sfx_effects.h"

namespace Sources {

// Stand-ins until the effect pools exist: the calls are safe and show nothing.
void SFX_Effects::GetHitRobotSFX(glm::vec3) {}
void SFX_Effects::GetHitBarricadeSFX(glm::vec3) {}
void SFX_Effects::GetFadeoutEnemySFX(glm::vec3) {}
void SFX_Effects::GetExplosionEnemySFX(glm::vec3) {}
void SFX_Effects::GetAnnigilationEnemySFX(glm::vec3) {}
void SFX_Effects::GetAnnigilationLightningEnemySFX(glm::vec3) {}
void SFX_Effects::GetSpawnBarricadeSFX(glm::vec3) {}
void SFX_Effects::ResetAllSFX() {}

}  // namespace Sources
