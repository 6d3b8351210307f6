#include "game/enemies/enemy_attack.h"

namespace Sources {

int EnemyAttack::GetCountOfEnemyType(int idx) const {
    if (idx < 0 || idx >= EnemyTypeCount()) return 0;
    return _enemyWave.enemies[idx] + (idx == 0 ? _additioneEnemy : 0);
}

void EnemyAttack::Next() {
    const int countLanding = _countLanding;
    ++_landing;
    if (_landing <= countLanding) {
        _enemyWave.Increase();
        // From the second attack on, the landing after the wave's number thins the heavy kinds.
        if (_attack >= 2 && _landing <= 4 && _landing == _wave + 1) _enemyWave.Degrade();
        return;
    }
    _landing = 1;
    ++_wave;
    _enemyWave.Decrease(countLanding - 2);
    if (_wave > 4) {
        _wave = 1;
        ++_attack;
        _enemyWave.Decrease(4);
        if (_attack % 5 == 0) {
            // Every fifth attack: longer waves and one more little robot in every landing.
            ++_countLanding;
            ++_additioneEnemy;
            return;
        }
        _enemyWave.Upgrade();
        return;
    }
    if (_attack < 2) return;
    _enemyWave.Upgrade();
}

}  // namespace Sources
