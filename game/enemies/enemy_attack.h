#pragma once
// The position in the schedule of landings, waves and attacks, and the composition of the
// landing that goes with it. Each step derives the next landing from the one before.

#include "game/enemies/enemy_wave.h"

namespace Sources {

class EnemyAttack {
public:
    /// Robots of kind `idx` in the current landing; the first kind includes the extra robots.
    int GetCountOfEnemyType(int idx) const;
    int EnemyTypeCount() const { return static_cast<int>(_enemyWave.enemies.size()); }
    /// Moves on to the next landing, and past the end of a wave or an attack.
    void Next();

    int Wave() const { return _wave; }
    void SetWave(int value) { _wave = value; }
    int Attack() const { return _attack; }
    void SetAttack(int value) { _attack = value; }
    int Landing() const { return _landing; }
    void SetLanding(int value) { _landing = value; }
    int CountLanding() const { return _countLanding; }
    void SetCountLanding(int value) { _countLanding = value; }

private:
    EnemyWave _enemyWave;
    int _wave = 1;
    int _attack = 1;
    int _landing = 1;
    int _countLanding = 4;
    int _additioneEnemy = 0;
};

}  // namespace Sources
