/*
 * Sends robots onto the field landing by landing, using coroutines that share m_enemyAttack. After
 * a short delay the first landing is spawned and an endless schedule starts: it steps
 * m_enemyAttack, waits, publishes the new position and starts spawning that landing. Spawning runs
 * beside the schedule, so robots may still be arriving when the next position is already computed.
 * Every start first goes through a reset.
 */
#include "game/enemies/enemy_spawner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "framework/common/list_extensions.h"
#include "framework/common/scene_object_pool.h"
#include "game/config/game_config.h"
#include "game/enemies/enemy.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/app/debug.h"
#include "platform/scene/game_object.h"

namespace Sources {

std::shared_ptr<EnemySpawner> Game::EnemySpawner() {
    static platform::Ref<Sources::EnemySpawner> cache;
    return Cached(cache);
}

namespace {

constexpr float kFirstLandingDelay = 1.0f;
constexpr float kDelayBetweenRobots = 0.2f;

}  // namespace

void EnemySpawner::OnDisable() { StopAllCoroutines(); }

// Coroutines stop before the pools are released, so no half-finished landing can put robots back
// on the field. The position fields are written directly, so the change events stay silent.
void EnemySpawner::Restart() {
    StopAllCoroutines();
    ClearAllPools();
    m_landing = m_wave = m_attack = 1;
    m_countShields = 0;
    CountWaves = 1;
    m_enemyAttack = EnemyAttack{};
    m_reportedNoPause = false;
    if (m_startTask.isRunning()) StopCoroutine(m_startTask);
}

void EnemySpawner::StartSpawn() {
    Restart();
    m_startTask = StartCoroutine(StartDelaySpawn());
}

// Reaches the position by replaying Next, because each landing's composition derives from the one
// before. Attack 1, wave 2, landing 3 with four landings per wave takes six steps (1/1/2, 1/1/3,
// 1/1/4, 1/2/1, 1/2/2, 1/2/3) and leaves CountWaves at 2.
void EnemySpawner::StartSpawnAt(int attack, int wave, int landing) {
    Restart();
    attack = std::max(attack, 1);
    wave = std::clamp(wave, 1, 4);
    landing = std::max(landing, 1);
    auto before = [&] {
        const EnemyAttack& a = m_enemyAttack;
        if (a.Attack() != attack) return a.Attack() < attack;
        if (a.Wave() != wave) return a.Wave() < wave;
        // The cap keeps the replay inside the requested wave: landing 9 in a wave of four stops at
        // 4.
        return a.Landing() < std::min(landing, a.CountLanding());
    };
    bool stepped = false;
    while (before()) {
        const int wasWave = m_enemyAttack.Wave(), wasAttack = m_enemyAttack.Attack();
        m_enemyAttack.Next();
        if (m_enemyAttack.Wave() != wasWave || m_enemyAttack.Attack() != wasAttack) ++CountWaves;
        stepped = true;
    }
    if (stepped) m_countShields = CountWaves - Balance().WaveOfStartShields + 1;
    SetCurrentAttack(m_enemyAttack.Attack());
    SetCurrentWave(m_enemyAttack.Wave());
    SetCurrentLanding(m_enemyAttack.Landing());
    m_startTask = StartCoroutine(StartDelaySpawn());
}

// Leaves m_enemyAttack as it is; the next start replaces it in Restart.
void EnemySpawner::ResetSpawner() {
    StopAllCoroutines();
    m_startTask = {};
    ClearAllPools();
    m_landing = m_wave = m_attack = 1;
    m_countShields = 0;
    CountWaves = 1;
}

void EnemySpawner::ClearAllPools() {
    for (PoolArray* pools : {&m_enemyGroundLittlePool, &m_enemyGroundBigPool, &m_enemyFlyLittlePool, &m_enemyFlyBigPool})
        for (const auto& ref : *pools)
            if (SceneObjectPool* pool = ref.get()) pool->ReleaseAll();
}

// Spends one charge before raising the event; without a session or a charge left, nothing is
// raised.
void EnemySpawner::OnAnnigilationEventCall() {
    auto session = Game::Session();
    if (!session || session->AmountAnnigilation() <= 0) return;
    session->SetAmountAnnigilation(session->AmountAnnigilation() - 1);
    OnAnnigilation.Invoke();
}

void EnemySpawner::OnFreeAnigilation() { OnAnnigilation.Invoke(); }

// Each of the three setters publishes the whole triple, so a step that changes several numbers
// also reports intermediate ones: going from 1/4/4 to 2/1/1, OnChangeSpawnerInfo receives (2,4,4),
// (2,1,4) and (2,1,1).
void EnemySpawner::SetCurrentAttack(int value) {
    if (value == m_attack) return;
    m_attack = value;
    OnChangeAttack.Invoke(value);
    OnChangeSpawnerInfo.Invoke(m_attack, m_wave, m_landing);
}

void EnemySpawner::SetCurrentWave(int value) {
    if (value == m_wave) return;
    m_wave = value;
    OnChangeWave.Invoke(value);
    OnChangeSpawnerInfo.Invoke(m_attack, m_wave, m_landing);
}

void EnemySpawner::SetCurrentLanding(int value) {
    if (value == m_landing) return;
    m_landing = value;
    OnChangeLanding.Invoke(value);
    OnChangeSpawnerInfo.Invoke(m_attack, m_wave, m_landing);
}

platform::Task EnemySpawner::StartDelaySpawn() {
    co_await platform::WaitForSeconds{kFirstLandingDelay};
    (void)StartCoroutine(SpawnEnemies());
    (void)StartCoroutine(SpawnSchedule());
}

platform::Task EnemySpawner::SpawnSchedule() {
    for (;;) {
        // Steps ahead before the pause, while m_attack and m_wave still hold the previous
        // landing's values; the two comparisons below rely on that difference.
        m_enemyAttack.Next();
        const bool newWave = m_enemyAttack.Wave() != m_wave;
        const bool newAttack = m_enemyAttack.Attack() != m_attack;
        const GameConfig& config = Balance();
        float pause = 0;
        // Tested first because a new attack also changes the wave, from 4 back to 1, and would
        // otherwise get the wave's pause.
        if (newAttack)
            pause = float(config.DelayBetweenAttacks);
        else if (newWave)
            pause = float(config.DelayBetweenWaves);
        else
            pause = float(config.DelayBetweenSubWaves) +
                    (m_enemyAttack.CountLanding() >= 4 ? float(m_enemyAttack.CountLanding()) / 3.0f : 0.0f);
        // Also true for a new attack. Listeners get whole seconds, so 2.5 arrives as 2, and they
        // run before CountWaves goes up.
        if (newWave) {
            OnChangeCountWaves.Invoke(static_cast<int>(pause));
            ++CountWaves;
        }
        // A pause of nothing from a broken sheet still lets a frame pass between landings.
        if (pause > 0) {
            co_await platform::WaitForSeconds{pause};
        } else {
            if (!m_reportedNoPause) {
                m_reportedNoPause = true;
                platform::Debug::LogWarning("[EnemySpawner] a pause of " + std::to_string(pause) +
                                            " s before a landing: waiting one frame instead (check the delays in the balance sheet)");
            }
            co_await platform::NextFrame{};
        }
        // Grows by one per wave: with WaveOfStartShields at 3, waves 1 to 4 give -1, 0, 1 and 2.
        // SpawnEnemies turns negatives into 0.
        m_countShields = CountWaves - config.WaveOfStartShields + 1;
        SetCurrentAttack(m_enemyAttack.Attack());
        SetCurrentWave(m_enemyAttack.Wave());
        SetCurrentLanding(m_enemyAttack.Landing());
        (void)StartCoroutine(SpawnEnemies());
    }
}

platform::Task EnemySpawner::SpawnEnemies() {
    // Copied up front, since this coroutine suspends between robots while the schedule moves
    // m_enemyAttack on.
    std::array<int, 4> counts{};
    for (int kind = 0; kind < 4; ++kind) counts[kind] = std::max(m_enemyAttack.GetCountOfEnemyType(kind), 0);
    // Shield candidates: the ground robots, in the places they were spawned in.
    std::vector<platform::Ref<Enemy>> candidates(static_cast<std::size_t>(counts[0] + counts[1]));
    // Numbers the robots across all kinds and advances only when one was really taken, so a
    // missing pool leaves no gap in the spawn places. The ground kinds come first, which keeps k
    // within candidates where it is the index.
    int k = 0;
    for (int kind = 0; kind < 4; ++kind) {
        for (int n = 0; n < counts[kind]; ++n) {
            if (n > 0) co_await platform::WaitForSeconds{kDelayBetweenRobots};
            Enemy* enemy = TakeRobot(kind);
            if (enemy == nullptr) continue;
            glm::vec3 position;
            glm::quat rotation;
            SpawnPose(k, position, rotation);
            enemy->transform()->SetPositionAndRotation(position, rotation);
            enemy->InitEnemy(nullptr);
            if (kind < 2) candidates[static_cast<std::size_t>(k)] = platform::Ref<Enemy>(enemy);
            enemy->Id = k;
            ++k;
        }
    }

    int n = m_countShields;
    if (n < 0) n = m_countShields = 0;
    platform::Debug::Log("countShields = " + std::to_string(n));
    if (n == 0) co_return;
    const int m = std::min(n, static_cast<int>(candidates.size()));
    std::vector<Enemy*> chosen;
    const int size = static_cast<int>(candidates.size());
    // Walks back from the last ground robot: with five of kind 0, two of kind 1 and n = 3, places
    // 6, 5 and 4 are tried, so kind 1 is served first.
    for (int i = size - 1; i >= size - m; --i) {
        Enemy* enemy = candidates[static_cast<std::size_t>(i)].get();
        // A robot gone again meanwhile (blown up on the barricade, or taken by a later landing)
        // keeps its place in the count but gets no shield.
        if (enemy != nullptr && enemy->gameObject()->activeInHierarchy() && enemy->State() != e_State::Die &&
            enemy->Id == i)
            chosen.push_back(enemy);
    }
    if (chosen.empty()) co_return;
    Quorvel::ListExtensions::Shuffle(chosen);
    for (Enemy* enemy : chosen) enemy->EnableBlueShield();

    const GameConfig& config = Balance();
    if (m_enemyAttack.Attack() < config.AttackOfStartRedShields) co_return;
    // The shield count must exceed twice the red maximum: with MaxRedShields at 2, a count of 4
    // gives no red shields and 5 allows them.
    if (m_countShields <= 2 * config.MaxRedShields) co_return;
    Quorvel::ListExtensions::Shuffle(chosen);
    int red = 0;
    for (Enemy* enemy : chosen) {
        if (red >= config.MaxRedShields) break;
        // Other kinds are passed over without using up the red quota.
        if (enemy->RobotType() != e_RobotType::SpiderLittle) continue;
        enemy->EnableRedShield();
        ++red;
    }
}

// The kind is an unchecked index from 0 to 3, and SpawnEnemies relies on 0 and 1 being the ground
// pools. One pool of the kind is picked at random.
Enemy* EnemySpawner::TakeRobot(int kind) {
    const PoolArray* arrays[] = {&m_enemyGroundLittlePool, &m_enemyGroundBigPool, &m_enemyFlyLittlePool,
                                 &m_enemyFlyBigPool};
    const PoolArray& pools = *arrays[kind];
    SceneObjectPool* pool = pools.empty() ? nullptr : Quorvel::ListExtensions::GetRandom(pools).get();
    if (pool == nullptr) {
        if (!m_reportedEmptyKind[static_cast<std::size_t>(kind)]) {
            m_reportedEmptyKind[static_cast<std::size_t>(kind)] = true;
            platform::Debug::LogError("[EnemySpawner] no pool for robot kind " + std::to_string(kind) +
                                      ": its robots are left out of every landing");
        }
        return nullptr;
    }
    return pool->Get<Enemy>();
}

// Hands out the live points in turn, then starts a row further back: with four points, k = 5 gets
// point 1 in ring 1.
void EnemySpawner::SpawnPose(int k, glm::vec3& position, glm::quat& rotation) const {
    // Called for every robot of every landing: the points are walked in place, never copied.
    int count = 0;
    for (const auto& ref : m_spawnPoints)
        if (ref.get() != nullptr) ++count;
    if (count == 0) {
        position = transform()->position();
        rotation = transform()->rotation();
        return;
    }
    const platform::Transform* point = nullptr;
    // Dead references are stepped over uncounted. Since wanted is below count, a point is always
    // found.
    for (int live = 0, wanted = k % count; const auto& ref : m_spawnPoints) {
        const platform::Transform* t = ref.get();
        if (t != nullptr && live++ == wanted) {
            point = t;
            break;
        }
    }
    position = point->position();
    rotation = point->rotation();
    const int ring = k / count;
    if (ring == 0) return;
    // The rows behind: as deep as the points reach along their backward axis, plus the closest
    // spacing between two points, so a robot behind keeps the distance robots side by side keep.
    const glm::vec3 back = -point->forward();
    float nearest = std::numeric_limits<float>::infinity(), lo = std::numeric_limits<float>::infinity(),
          hi = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < m_spawnPoints.size(); ++i) {
        const platform::Transform* a = m_spawnPoints[i].get();
        if (a == nullptr) continue;
        const float along = glm::dot(a->position(), back);
        lo = std::min(lo, along);
        hi = std::max(hi, along);
        for (std::size_t j = i + 1; j < m_spawnPoints.size(); ++j)
            if (const platform::Transform* b = m_spawnPoints[j].get()) nearest = std::min(nearest, glm::distance(a->position(), b->position()));
    }
    // A single live point leaves nearest infinite, and points may almost coincide; both cases fall
    // back to a spacing of 1.
    if (!std::isfinite(nearest) || nearest < 1.0f) nearest = std::max(1.0f, std::isfinite(nearest) ? nearest : 1.0f);
    // Points reaching 2 deep with a closest spacing of 3 put ring 1 at 5 behind and ring 2 at 10.
    position += back * (float(ring) * (hi - lo + nearest));
}

}  // namespace Sources
