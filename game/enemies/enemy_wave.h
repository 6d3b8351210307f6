#pragma once
// The composition of one landing: how many robots of each kind (little and big ground robots,
// little and big flying robots, in that order).

#include <array>

namespace Sources {

class EnemyWave {
public:
    /// Counts per robot kind, indexed 0 to 3.
    std::array<int, 4> enemies{1, 0, 0, 0};

    int Count() const;
    /// One robot more, one kind below the lightest kind above the first that has any; the first
    /// kind when only it has robots.
    void Increase();
    /// Each kind from the second on hands one robot down to the kind below, lightest first.
    void Degrade();
    /// Each empty kind from the heaviest down takes one robot from the kind below it.
    void Upgrade();
    /// Removes `count` robots, the first kind first.
    void Decrease(int count);
    /// Removes up to `count` robots of kind `idx`; how many it removed.
    int Decrease(int idx, int count);
};

}  // namespace Sources
