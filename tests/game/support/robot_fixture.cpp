/*
 * Puts robots on the field of the running game and moves a box through them, so that hits go
 * through the game's own physics and layers. The game scene must be started first, since the
 * spawner and the axe's speed come from Game. Robots are taken from the spawner's pools, while one
 * axe object is created on first use and then switched on and off for each throw. The effects that
 * hits leave behind are counted in the scene's pools.
 */
#include "tests/game/support/robot_fixture.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "framework/common/scene_object_pool.h"
#include "game/config/game_config.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/scene/field_layout.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"

namespace axe_test {

using Sources::Enemy;
using Sources::Game;

Enemy* RobotTest::Spawn(Sources::e_RobotType type, glm::vec3 position, int id) {
    auto spawner = Game::EnemySpawner();
    // Indexed by the value of the robot type, so the order here must match the enum.
    const Sources::EnemySpawner::PoolArray* pools[] = {&spawner->m_enemyGroundLittlePool, &spawner->m_enemyGroundBigPool,
                                                       &spawner->m_enemyFlyLittlePool, &spawner->m_enemyFlyBigPool};
    Enemy* enemy = pools[static_cast<int>(type)]->front()->Get<Enemy>();
    enemy->transform()->SetPositionAndRotation(position, glm::quat(glm::radians(glm::vec3(0, 180, 0))));
    enemy->InitEnemy(nullptr);
    // Set after InitEnemy, so that the initialisation can't overwrite it.
    enemy->Id = id;
    return enemy;
}

std::vector<Enemy*> RobotTest::Robots() { return platform::FindObjectsOfType<Enemy>(); }

platform::GameObject* RobotTest::Axe() {
    if (m_axe == nullptr) {
        m_axe = platform::GameObject::Create("AxeStandIn");
        m_axe->SetLayer(Sources::FieldLayout::kAxeLayer);
        auto* box = m_axe->AddComponent<platform::BoxCollider>();
        box->SetSize({0.5f, 0.15f, 0.5f});
        box->SetIsTrigger(true);
        m_axe->SetActive(false);
    }
    return m_axe;
}

void RobotTest::Throw(glm::vec3 from, glm::vec3 to) {
    platform::GameObject* axe = Axe();
    axe->transform().SetPosition(from);
    axe->SetActive(true);
    const float speed = Game::Config()->MoveSpeedAxe;
    const float length = glm::distance(from, to);
    // At speed 6 a frame covers 0.1, so a length of 0.25 gives stops at 0, 0.1 and 0.2, and the
    // end point follows below. Equal points skip the loop and its division. The speed must be
    // above zero or the loop never ends.
    for (float travelled = 0; travelled < length; travelled += speed * kFrame) {
        axe->transform().SetPosition(from + (to - from) * std::min(travelled / length, 1.0f));
        Step();
    }
    axe->transform().SetPosition(to);
    Step();
    axe->SetActive(false);
    Step();
}

int RobotTest::ActiveEffects(const char* prefabName) {
    int n = 0;
    for (SceneObjectPool* pool : platform::FindObjectsOfType<SceneObjectPool>(true))
        if (pool->_prefab && pool->_prefab->name() == prefabName)
            for (const auto& item : pool->_items)
                if (item && item->activeSelf()) ++n;
    return n;
}

}  // namespace axe_test
