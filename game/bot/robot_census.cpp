/*
 * Finds the active robots and keeps the list for the length of one frame. Take tries the spawner's
 * pools first and falls back to a search of the whole scene, while Robots calls Take only when the
 * frame number has moved on. The cached list holds plain pointers, so it must not be used beyond
 * its frame.
 */
#include "game/bot/robot_census.h"

#include <algorithm>

#include "framework/common/scene_object_pool.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

std::vector<Enemy*> g_robots;
int g_frame = -1;

// The spawner's pools keep their robots under their roots: walking those is far cheaper than
// the whole scene. A pool without a root keeps them at the top level, and the scene is walked.
bool FromPools(std::vector<Enemy*>& out) {
    // False means the pools cannot give a complete answer and the caller must search the scene.
    auto spawner = Game::EnemySpawner();
    if (!spawner) return false;
    std::vector<platform::Transform*> roots;
    for (const auto* pools : {&spawner->m_enemyGroundLittlePool, &spawner->m_enemyGroundBigPool, &spawner->m_enemyFlyLittlePool,
                              &spawner->m_enemyFlyBigPool})
        for (const auto& ref : *pools) {
            const SceneObjectPool* pool = ref.get();
            if (pool == nullptr) continue;
            platform::Transform* root = pool->_root.get();
            if (root == nullptr) return false;
            // Pools may share a root; walking it twice would list its robots twice.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
    out.clear();
    for (platform::Transform* root : roots) {
        if (!root->gameObject()->activeInHierarchy()) continue;
        for (platform::Transform* child : root->children()) {
            platform::GameObject* obj = child->gameObject();
            // The root is already known to be active in the hierarchy, so the child's own flag
            // settles whether it is active too.
            if (!obj->activeSelf()) continue;
            if (Enemy* robot = obj->GetComponent<Enemy>()) out.push_back(robot);
        }
    }
    return true;
}

}  // namespace

std::vector<Enemy*> RobotCensus::Take() {
    std::vector<Enemy*> robots;
    if (!FromPools(robots)) robots = platform::FindObjectsOfType<Enemy>();
    return robots;
}

const std::vector<Enemy*>& RobotCensus::Robots() {
    if (g_frame != platform::Time::frameCount()) {
        g_robots = Take();
        g_frame = platform::Time::frameCount();
    }
    return g_robots;
}

void RobotCensus::Forget() {
    g_robots.clear();
    // No real frame has number -1, so the next call to Robots looks again even if the new run
    // reaches the same frame number.
    g_frame = -1;
}

}  // namespace Sources
