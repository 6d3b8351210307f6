/*
 * Shifts robots between neighbouring kinds in place, one at a time, or removes them without taking
 * a count below 0.
 */
#include "game/enemies/enemy_wave.h"

#include <algorithm>
#include <numeric>

namespace Sources {

int EnemyWave::Count() const { return std::accumulate(enemies.begin(), enemies.end(), 0); }

void EnemyWave::Increase() {
    for (int i = 1; i < 4; ++i) {
        if (enemies[i] > 0) {
            ++enemies[i - 1];
            return;
        }
    }
    ++enemies[0];
}

// Runs upward so that no robot drops two kinds in one call: {1, 1, 1, 0} becomes {2, 1, 0, 0}.
void EnemyWave::Degrade() {
    for (int i = 0; i < 3; ++i) {
        if (enemies[i + 1] >= 1) {
            --enemies[i + 1];
            ++enemies[i];
        }
    }
}

// Runs downward so that a robot climbs one kind at most: {2, 0, 0, 0} becomes {1, 1, 0, 0}.
void EnemyWave::Upgrade() {
    for (int j = 3; j >= 1; --j) {
        if (enemies[j] == 0 && enemies[j - 1] >= 1) {
            --enemies[j - 1];
            ++enemies[j];
        }
    }
}

void EnemyWave::Decrease(int count) {
    for (int i = 0; i < 4 && count > 0; ++i) count -= Decrease(i, count);
}

int EnemyWave::Decrease(int idx, int count) {
    if (idx < 0 || idx >= 4 || count <= 0) return 0;
    const int removed = std::min(count, enemies[idx]);
    enemies[idx] -= removed;
    return removed;
}

}  // namespace Sources
