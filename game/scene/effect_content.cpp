/*
 * Creates the effects object and gives it one object pool for each kind of effect. Every pool is a
 * child of that object and has its own prefab, cache count and root. The parent stays inactive
 * until all the pools are assigned, so neither it nor the pools under it wake with fields still
 * unset.
 */
#include "framework/common/scene_object_pool.h"
#include "game/effects/sfx_effects.h"
#include "game/scene/effect_prefabs.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/model_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"

namespace Sources {
namespace {

platform::Ref<SceneObjectPool> PoolOf(platform::GameObject& parent, std::shared_ptr<platform::Prefab> prefab, int cacheCount) {
    // The name has to be read before the prefab is moved into the pool below; HitEnemyEffect gives
    // HitEnemyEffectPool.
    platform::GameObject* obj = ModelKit::Empty(prefab->name() + "Pool", {}, &parent.transform());
    auto* pool = obj->AddComponent<SceneObjectPool>();
    // The pool's own object is its root, which keeps the instances of different effects apart.
    pool->_root = platform::Ref<platform::Transform>(&obj->transform());
    pool->_prefab = std::move(prefab);
    pool->_cacheCount = cacheCount;
    pool->_layer = SceneObjectPool::PoolLayerType::Prefab;
    return platform::Ref<SceneObjectPool>(pool);
}

}  // namespace

void BuildEffectContent() {
    platform::GameObject* obj = platform::GameObject::Create("SFX_Effects");
    obj->SetActive(false);
    auto* effects = obj->AddComponent<SFX_Effects>();
    effects->m_hitEnemyEffectPool = PoolOf(*obj, EffectPrefabs::HitEnemy(), 8);
    effects->m_hitBarricadeEffectPool = PoolOf(*obj, EffectPrefabs::HitBarricade(), 4);
    effects->m_fadeoutEnemyEffectPool = PoolOf(*obj, EffectPrefabs::FadeoutEnemy(), 2);
    effects->m_spawnBarricadeEffectPool = PoolOf(*obj, EffectPrefabs::SpawnBarricade(), 2);
    effects->m_explosionEnemyEffectPool = PoolOf(*obj, EffectPrefabs::ExplosionEnemy(), 6);
    effects->m_annigilationEnemyEffectPool = PoolOf(*obj, EffectPrefabs::AnnigilationEnemy(), 8);
    effects->m_annigilationLightningEnemyEffectPool = PoolOf(*obj, EffectPrefabs::AnnigilationLightning(), 8);
    obj->SetActive(true);
}

}  // namespace Sources
