#include "framework/common/scene_object_pool.h"
#include "game/enemies/enemy_destination.h"
#include "game/enemies/enemy_spawner.h"
#include "game/scene/field_layout.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/model_kit.h"
#include "game/scene/robot_prefabs.h"
#include "game/scene/round_starter.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

// One pool per kind, warmed with a landing's worth of robots so the first attacks never build one.
EnemySpawner::PoolArray PoolOf(e_RobotType type, int cacheCount, platform::Transform& robots) {
    platform::GameObject* obj = ModelKit::Empty(std::string("Pool") + std::to_string(static_cast<int>(type)), {});
    obj->SetActive(false);
    auto* pool = obj->AddComponent<SceneObjectPool>();
    pool->_root = platform::Ref<platform::Transform>(&robots);
    pool->_prefab = RobotPrefabs::Make(type);
    pool->_cacheCount = cacheCount;
    pool->_layer = SceneObjectPool::PoolLayerType::Prefab;
    obj->SetActive(true);
    return {platform::Ref<SceneObjectPool>(pool)};
}

}  // namespace

void BuildEnemyContent() {
    using namespace FieldLayout;
    // Robots only need to meet the axe and the barricade; sparing the rest keeps a crowded field cheap.
    platform::Physics::IgnoreLayerCollision(kRobotLayer, kRobotLayer);
    platform::Physics::IgnoreLayerCollision(kRobotLayer, kGroundLayer);

    ModelKit::Empty("EnemyDestination", kEnemyDestination)->AddComponent<EnemyDestination>();
    platform::GameObject* points = ModelKit::Empty("SpawnPoints", {});
    std::vector<platform::Ref<platform::Transform>> spawnPoints;
    for (int k = 0; k < kSpawnPointCount; ++k) {
        platform::GameObject* p = ModelKit::Empty("SpawnPoint" + std::to_string(k), SpawnPoint(k), &points->transform());
        p->transform().SetEulerAngles({0, 180, 0});  // facing the home
        spawnPoints.emplace_back(&p->transform());
    }
    platform::GameObject* robots = ModelKit::Empty("Robots", {});
    robots->SetLayer(kRobotLayer);

    // Inactive while its fields are set, like every scene singleton that registers when created.
    platform::GameObject* spawnerObject = ModelKit::Empty("EnemySpawner", {});
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<EnemySpawner>();
    spawner->m_spawnPoints = std::move(spawnPoints);
    spawner->m_enemyGroundLittlePool = PoolOf(e_RobotType::SpiderLittle, 10, robots->transform());
    spawner->m_enemyGroundBigPool = PoolOf(e_RobotType::SpiderBig, 4, robots->transform());
    spawner->m_enemyFlyLittlePool = PoolOf(e_RobotType::InsectLittle, 4, robots->transform());
    spawner->m_enemyFlyBigPool = PoolOf(e_RobotType::InsectBig, 4, robots->transform());
    spawnerObject->SetActive(true);

    if (const int attack = RoundStarter::TakeRequest(); attack > 0)
        ModelKit::Empty("RoundStarter", {})->AddComponent<RoundStarter>()->m_attack = attack;
}

}  // namespace Sources
