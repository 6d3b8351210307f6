// The schedule's compositions, stepped landing by landing as the spawner steps them.

#include "game/enemies/enemy_attack.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace Sources {
namespace {

using Counts = std::array<int, 4>;

// Takes a copy of the four counts, so that a landing can be stored and compared as a whole after
// the schedule has moved on.
Counts CountsOf(const EnemyAttack& a) {
    return {a.GetCountOfEnemyType(0), a.GetCountOfEnemyType(1), a.GetCountOfEnemyType(2), a.GetCountOfEnemyType(3)};
}

// Steps a fresh schedule and keeps the composition of every landing, by attack, wave, landing.
struct Played {
    std::vector<std::array<std::vector<Counts>, 4>> attacks;  // [attack - 1][wave - 1][landing - 1]
    std::vector<int> countLanding;                             // [attack - 1]

    // Attack, wave and landing count from 1 and the vectors from 0, hence the many subtractions of
    // 1.
    explicit Played(int lastAttack) {
        EnemyAttack a;
        // Ends at the first landing of attack lastAttack + 1, which is not stored. The loop relies
        // on Next() raising the attack sooner or later.
        while (a.Attack() <= lastAttack) {
            // True only at the first landing of an attack, so its number of landings is read once,
            // before any of them is stepped over.
            if (static_cast<int>(attacks.size()) < a.Attack()) {
                attacks.emplace_back();
                countLanding.push_back(a.CountLanding());
            }
            // The landing number must be one more than the landings already stored for this wave:
            // with three stored it has to be 4. A skipped or repeated number shows up here.
            EXPECT_EQ(a.Landing(), static_cast<int>(attacks[a.Attack() - 1][a.Wave() - 1].size()) + 1);
            attacks[a.Attack() - 1][a.Wave() - 1].push_back(CountsOf(a));
            a.Next();
        }
    }
};

TEST(EnemyAttack, FirstLandingOfEveryWaveFromAttackOneToFourteen) {
    const Played played(14);
    // Each row holds the first landings of waves 1 to 4. The first four rows belong to one attack
    // each, the last two to five attacks each.
    const std::array<Counts, 4> byBlock[] = {
        {{{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}}},
        {{{0, 1, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}}},
        {{{0, 0, 1, 0}, {0, 1, 1, 0}, {1, 1, 1, 0}, {2, 1, 1, 0}}},
        {{{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}}},
        {{{1, 0, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}, {2, 1, 1, 1}}},  // attacks 5 to 9
        {{{2, 0, 0, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}}},  // attacks 10 to 14
    };
    for (int attack = 1; attack <= 14; ++attack) {
        // Attack 3 picks row 2, attack 7 picks row 4 and attack 12 picks row 5.
        const auto& expected = byBlock[attack <= 4 ? attack - 1 : attack <= 9 ? 4 : 5];
        const int landings = attack <= 4 ? 4 : attack <= 9 ? 5 : 6;
        EXPECT_EQ(played.countLanding[attack - 1], landings) << "attack " << attack;
        for (int wave = 1; wave <= 4; ++wave) {
            const auto& runs = played.attacks[attack - 1][wave - 1];
            // Stops the test on a wrong count, since an empty wave would make runs[0] below
            // invalid.
            ASSERT_EQ(static_cast<int>(runs.size()), landings) << "attack " << attack << " wave " << wave;
            EXPECT_EQ(runs[0], expected[wave - 1]) << "attack " << attack << " wave " << wave;
        }
    }
}

TEST(EnemyAttack, LandingsWithinAWaveGrowAndTheLandingAfterTheWaveNumberThins) {
    const Played played(2);
    struct Case {
        int attack, wave, landing;
        Counts counts;
    };
    // Attack 2, wave 2 starts at 1,1,0,0 and gains one little robot per landing. Landing 2 is
    // 2,1,0,0. Landing 3, the one after the wave number, grows to 3,1,0,0 and is then shifted down
    // to 4,0,0,0. In wave 3 the shift comes at landing 4, which turns 5,1,0,0 into 6,0,0,0.
    const Case cases[] = {
        {1, 1, 2, {2, 0, 0, 0}}, {1, 1, 4, {4, 0, 0, 0}},
        {1, 4, 4, {7, 0, 0, 0}},  // the largest landing of the first attack
        {2, 1, 2, {2, 0, 0, 0}},  // grown by one, then shifted down a kind
        {2, 2, 2, {2, 1, 0, 0}}, {2, 2, 3, {4, 0, 0, 0}},
        {2, 3, 4, {6, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(played.attacks[c.attack - 1][c.wave - 1][c.landing - 1], c.counts)
            << "attack " << c.attack << " wave " << c.wave << " landing " << c.landing;
}

TEST(EnemyAttack, LargestLandingGrowsByTwoEveryFiveAttacks) {
    // The last block below covers attacks 50 to 54, so the schedule has to be played that far.
    const Played played(54);
    for (int block = 0; block <= 10; ++block) {
        int largest = 0;
        // Block 0 has only attacks 1 to 4, because there is no attack 0. Block 1 is 5 to 9, and
        // block 10 is 50 to 54.
        for (int attack = std::max(1, 5 * block); attack <= 5 * block + 4; ++attack)
            for (const auto& wave : played.attacks[attack - 1])
                for (const Counts& c : wave) largest = std::max(largest, c[0] + c[1] + c[2] + c[3]);
        // Gives 7 robots for block 0, 9 for block 1 and 27 for block 10.
        EXPECT_EQ(largest, 2 * block + 7) << "attacks " << 5 * block << " to " << 5 * block + 4;
    }
}

}  // namespace
}  // namespace Sources
