#pragma once
// Decides how many robots of which kind come, when and where, for as long as a round runs.

#include "framework/core/event.h"
#include "game/round/registered_script.h"

namespace Sources {

class EnemySpawner : public RegisteredScript {
public:
    /// Starts the round's schedule from its first landing.
    void StartSpawn();
    /// Stops the schedule and removes every robot, without events.
    void ResetSpawner();
    /// The player's annihilation: takes one from the stock, or does nothing when it is empty.
    void OnAnnigilationEventCall();
    /// An annihilation that leaves the stock alone.
    void OnFreeAnigilation();

    int CurrentAttack() const { return m_attack; }
    int CurrentWave() const { return m_wave; }
    int CurrentLanding() const { return m_landing; }
    int CountWaves = 1;
    bool IsSpawning() const { return m_spawning; }

    Quorvel::Event<> OnAnnigilation;
    Quorvel::Event<int, int, int> OnChangeSpawnerInfo;
    Quorvel::Event<int> OnChangeCountWaves;

private:
    int m_landing = 1;
    int m_wave = 1;
    int m_attack = 1;
    bool m_spawning = false;
};

}  // namespace Sources
