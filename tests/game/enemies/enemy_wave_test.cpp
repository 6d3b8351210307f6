// The four steps a landing's composition is derived by.

#include "game/enemies/enemy_wave.h"

#include <string>

#include <gtest/gtest.h>

namespace Sources {
namespace {

using Counts = std::array<int, 4>;

TEST(EnemyWave, StepsMoveRobotsBetweenKinds) {
    struct Case {
        const char* step;
        Counts before, after;
    };
    const Case cases[] = {
        {"increase", {3, 0, 0, 0}, {4, 0, 0, 0}},
        {"increase", {0, 0, 2, 1}, {0, 1, 2, 1}},  // below the lightest kind that has any
        {"increase", {2, 1, 0, 1}, {3, 1, 0, 1}},
        {"degrade", {1, 1, 1, 1}, {2, 1, 1, 0}},
        {"degrade", {0, 0, 0, 2}, {0, 0, 1, 1}},  // one robot a kind per step
        {"upgrade", {1, 0, 0, 0}, {0, 1, 0, 0}},
        {"upgrade", {2, 1, 0, 0}, {1, 1, 1, 0}},  // heaviest first: a moved robot can move on
        {"upgrade", {3, 1, 1, 0}, {2, 1, 1, 1}},
        {"decrease", {2, 1, 1, 1}, {0, 0, 0, 1}},
        {"decrease", {1, 0, 0, 0}, {0, 0, 0, 0}},  // never below empty
    };
    for (const Case& c : cases) {
        EnemyWave w;
        w.enemies = c.before;
        const std::string step = c.step;
        if (step == "increase") w.Increase();
        if (step == "degrade") w.Degrade();
        if (step == "upgrade") w.Upgrade();
        if (step == "decrease") w.Decrease(4);
        EXPECT_EQ(w.enemies, c.after) << step << " from " << c.before[0] << c.before[1] << c.before[2] << c.before[3];
    }
}

TEST(EnemyWave, DecreaseOfOneKindReportsWhatItTook) {
    EnemyWave w;
    w.enemies = {0, 2, 0, 0};
    EXPECT_EQ(w.Decrease(1, 5), 2);
    EXPECT_EQ(w.Decrease(0, 1), 0);
    EXPECT_EQ(w.Count(), 0);
}

}  // namespace
}  // namespace Sources
