#pragma once
// Decides how many robots of which kind come, when and where, for as long as a round runs:
// landings make a wave, four waves an attack, and each landing is derived from the one before.
// Hands out the shields and announces the schedule's numbers to the HUD.

#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "framework/core/event.h"
#include "game/enemies/enemy_attack.h"
#include "game/round/registered_script.h"
#include "platform/tasks/task.h"

class SceneObjectPool;

namespace platform {
class Transform;
}

namespace Sources {

class Enemy;

class EnemySpawner : public RegisteredScript {
public:
    using PoolArray = std::vector<platform::Ref<SceneObjectPool>>;

    // Set in the scene: one array of pools per robot kind; each robot comes from a random pool
    // of its kind.
    PoolArray m_enemyGroundLittlePool;
    PoolArray m_enemyGroundBigPool;
    PoolArray m_enemyFlyLittlePool;
    PoolArray m_enemyFlyBigPool;
    /// Robot k of a landing stands at point k. A landing larger than the points fills rows
    /// behind them, each as deep as the points' own rows, so no two robots share a place.
    std::vector<platform::Ref<platform::Transform>> m_spawnPoints;

    Quorvel::Event<> OnAnnigilation;
    Quorvel::Event<int> OnChangeAttack;
    Quorvel::Event<int> OnChangeWave;
    Quorvel::Event<int> OnChangeLanding;
    Quorvel::Event<int, int, int> OnChangeSpawnerInfo;
    /// The whole seconds of the pause before a new wave, raised as the pause begins.
    Quorvel::Event<int> OnChangeCountWaves;

    /// Waves begun since the round started, across attacks.
    int CountWaves = 1;

    /// Starts the round's schedule from its first landing, 1 s from now.
    void StartSpawn();
    /// As StartSpawn, but the schedule is first stepped forward to the given attack, wave and
    /// landing, as if the round had played up to there; the HUD hears the numbers at once.
    /// Values below 1 count as 1; a wave above 4 or a landing past the wave's end is clamped.
    void StartSpawnAt(int attack, int wave = 1, int landing = 1);
    /// Stops the schedule and removes every robot, without events.
    void ResetSpawner();
    /// Every robot on the field disappears at once, without effects or score.
    void ClearAllPools();
    /// The player's annihilation: takes one from the stock, or does nothing when it is empty.
    void OnAnnigilationEventCall();
    /// An annihilation that leaves the stock alone.
    void OnFreeAnigilation();

    int CurrentAttack() const { return m_attack; }
    void SetCurrentAttack(int value);
    int CurrentWave() const { return m_wave; }
    void SetCurrentWave(int value);
    int CurrentLanding() const { return m_landing; }
    void SetCurrentLanding(int value);

    /// Where robot k of a landing is placed, and facing which way.
    void SpawnPose(int k, glm::vec3& position, glm::quat& rotation) const;

protected:
    void OnDisable() override;

private:
    void Restart();
    platform::Task StartDelaySpawn();
    platform::Task SpawnSchedule();
    platform::Task SpawnEnemies();
    Enemy* TakeRobot(int kind);

    platform::Coroutine m_startTask;
    EnemyAttack m_enemyAttack;
    int m_landing = 1;
    int m_wave = 1;
    int m_attack = 1;
    int m_countShields = 0;
    std::array<bool, 4> m_reportedEmptyKind{};
    bool m_reportedNoPause = false;
};

}  // namespace Sources
