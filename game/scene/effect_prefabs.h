#pragma once
// The fight's effect templates: sparks for a robot hit, wood chips for a barricade hit, a puff
// for a fade-out, a dust ring for the barricade's appearance, fire and smoke for an explosion,
// the annihilation's lightning bolt and its blast. Each deactivates itself once it has played,
// which frees it for its pool.

#include <memory>

namespace platform {
class Prefab;
}

namespace Sources::EffectPrefabs {

std::shared_ptr<platform::Prefab> HitEnemy();
std::shared_ptr<platform::Prefab> HitBarricade();
std::shared_ptr<platform::Prefab> FadeoutEnemy();
std::shared_ptr<platform::Prefab> SpawnBarricade();
std::shared_ptr<platform::Prefab> ExplosionEnemy();
std::shared_ptr<platform::Prefab> AnnigilationEnemy();
std::shared_ptr<platform::Prefab> AnnigilationLightning();

}  // namespace Sources::EffectPrefabs
