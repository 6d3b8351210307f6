// The spawner on the real game scene: when landings come, what they hold, the numbers the HUD
// hears, the shields handed out and the annihilation.

#include "game/enemies/enemy_spawner.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "game/config/game_config.h"
#include "game/defences/home.h"
#include "game/enemies/enemy.h"
#include "game/enemies/shields_controller.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/scene/field_layout.h"
#include "game/session/session.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "tests/support/log_expectations.h"
#include "tests/game/support/robot_fixture.h"

namespace Sources {
namespace {

// Tests drive the spawner either through a whole round or by StartSpawn and StartSpawnAt, which
// run the schedule on its own. Time advances only as the test steps, so landings can be checked to
// a few hundredths of a second.
class EnemySpawnerTest : public axe_test::RobotTest {
protected:
    void SetUp() override {
        RobotTest::SetUp();
        spawner = Game::EnemySpawner();
        ASSERT_TRUE(spawner);
    }
    // Robots sorted by their number in the landing.
    static std::vector<Enemy*> ById() {
        auto robots = Robots();
        std::sort(robots.begin(), robots.end(), [](Enemy* a, Enemy* b) { return a->Id < b->Id; });
        return robots;
    }
    // The names are for EXPECT_STREQ, as comparing the pointers would compare addresses. A robot
    // without an active shield is handled first; an active shield that is not the red one counts
    // as blue.
    static const char* ShieldOf(Enemy* e) {
        Shield* s = e->m_shieldsController->ActiveShield();
        if (s == nullptr) return "none";
        return s == e->m_shieldsController->m_redShield.get() ? "red" : "blue";
    }
    std::shared_ptr<EnemySpawner> spawner;
};

TEST_F(EnemySpawnerTest, FirstLandingIsOneLittleRobotAtThePointOneSecondIn) {
    int infos = 0;
    spawner->OnChangeSpawnerInfo.Add([&](int, int, int) { ++infos; });
    Game::GameManager()->StartGame();
    StepSeconds(0.95f);
    EXPECT_TRUE(Robots().empty());
    StepSeconds(0.1f);
    const auto robots = Robots();
    ASSERT_EQ(robots.size(), 1u);
    EXPECT_EQ(robots[0]->RobotType(), e_RobotType::SpiderLittle);
    EXPECT_EQ(robots[0]->Id, 0);
    // The robot has been on the field for up to a twentieth of a second and may have walked a
    // little, hence the tolerance.
    EXPECT_LT(glm::distance(robots[0]->transform()->position(), FieldLayout::SpawnPoint(0)), 0.15f);
    EXPECT_EQ(infos, 0);
    // Packs three numbers into one check: attack 1, wave 1, landing 1 read as 111, and wave 2
    // would give 121.
    EXPECT_EQ(spawner->CurrentAttack() * 100 + spawner->CurrentWave() * 10 + spawner->CurrentLanding(), 111);
}

TEST_F(EnemySpawnerTest, PausesBetweenLandingsAndBeforeANewWave) {
    std::vector<std::pair<float, int>> landings, countdowns;
    std::vector<int> countWavesAtCountdown;
    spawner->OnChangeLanding.Add([&](int landing) { landings.push_back({platform::Time::time(), landing}); });
    spawner->OnChangeCountWaves.Add([&](int seconds) {
        countdowns.push_back({platform::Time::time(), seconds});
        // Read inside the handler, because by the end of the test the count has already gone up to
        // 2.
        countWavesAtCountdown.push_back(spawner->CountWaves);
    });
    // The home holds out, so the schedule runs on without a game over.
    Game::Config()->HomeHP = 1000000;
    // The new hit points reach the home through its reset; changing the config alone would leave
    // it with the old ones.
    Game::Home()->ResetHome();
    const float start = platform::Time::time();
    spawner->StartSpawn();
    // Landings fall due at about 1, 4.33, 7.67, 11 and 16 seconds. Stopping at 16.2 takes in the
    // first one of wave 2 and ends before the next, due near 19.3.
    StepSeconds(16.2f);
    const float inWave = 2 + 4.0f / 3.0f;
    ASSERT_EQ(landings.size(), 4u);  // landings 2, 3, 4, then landing 1 of wave 2
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(landings[i].second, i + 2);
        EXPECT_NEAR(landings[i].first - start, 1 + inWave * float(i + 1), 0.05f) << "landing " << i + 2;
    }
    EXPECT_EQ(landings[3].second, 1);
    EXPECT_NEAR(landings[3].first - start, 1 + inWave * 3 + 5, 0.05f);
    EXPECT_EQ(spawner->CurrentWave(), 2);
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_EQ(countdowns[0].second, 5);
    EXPECT_NEAR(landings[3].first - countdowns[0].first, 5, 0.05f);
    EXPECT_EQ(countWavesAtCountdown[0], 1);  // raised just before the count goes up
    EXPECT_EQ(spawner->CountWaves, 2);
}

TEST_F(EnemySpawnerTest, LastLandingOfTheFirstAttackThenOneShieldedBigRobot) {
    std::vector<float> arrivals;
    spawner->StartSpawnAt(1, 4, 4);
    EXPECT_EQ(spawner->CountWaves, 4);
    const float start = platform::Time::time();
    std::size_t seen = 0;
    while (platform::Time::time() - start < 3) {
        Step();
        // Notes a time for each robot in the frame it first appears. This relies on the number of
        // robots only growing during these three seconds.
        for (; seen < Robots().size(); ++seen) arrivals.push_back(platform::Time::time() - start);
    }
    ASSERT_EQ(arrivals.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(arrivals[i], 1 + 0.2f * float(i), 0.03f) << "robot " << i;
    for (Enemy* e : Robots()) EXPECT_EQ(e->RobotType(), e_RobotType::SpiderLittle);

    // Brings the clock to about 6.1 seconds: the landing began at 1 and the next attack follows 5
    // seconds later.
    StepSeconds(3.1f);  // the pause before a new attack
    EXPECT_EQ(spawner->CurrentAttack(), 2);
    EXPECT_EQ(spawner->CountWaves, 5);
    std::vector<Enemy*> big;
    // Picked out by type because little robots of the previous attack can still be on the field.
    for (Enemy* e : Robots())
        if (e->RobotType() == e_RobotType::SpiderBig) big.push_back(e);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_STREQ(ShieldOf(big[0]), "blue");
    EXPECT_FLOAT_EQ(big[0]->MoveSpeed(), Game::Config()->SpeedOfShieldRobots + big[0]->m_additiveSpeed);
    for (Enemy* e : Robots()) {
        if (e != big[0]) {
            EXPECT_STREQ(ShieldOf(e), "none");
        }
    }
}

TEST_F(EnemySpawnerTest, ShieldsGoToTheLastGroundRobotsAndRedOnesToLittleRobots) {
    struct Case {
        int waveOfStartShields, attack, wave;
        std::vector<const char*> shieldsById;
    };
    // With four waves to an attack, attack 2 wave 4 is the 8th wave, and shields starting at wave
    // 7 give 8 - 7 + 1 = 2. Attack 3 wave 4 is the 12th, and a start at wave 5 gives 12 - 5 + 1 =
    // 8, more than there are robots to take them.
    const Case cases[] = {
        // 3,1,0,0 with two shields: the big robot and the third little one.
        {7, 2, 4, {"none", "none", "blue", "blue"}},
        // 2,1,1,0 with eight shields from attack 3: both little robots turn red, at most two.
        {5, 3, 4, {"red", "red", "blue", "none"}},
        // 0,0,1,0: a flying robot is never a candidate.
        {5, 3, 1, {"none"}},
    };
    for (const Case& c : cases) {
        Game::Config()->WaveOfStartShields = c.waveOfStartShields;
        spawner->StartSpawnAt(c.attack, c.wave, 1);
        // Four robots 0.2 seconds apart, the first at 1 second, are all down by 1.6.
        StepSeconds(1.7f);
        const auto robots = ById();
        // The exact size also shows that starting again removed the robots of the case before, and
        // it keeps the index below within range.
        ASSERT_EQ(robots.size(), c.shieldsById.size()) << "attack " << c.attack << " wave " << c.wave;
        for (std::size_t i = 0; i < robots.size(); ++i)
            EXPECT_STREQ(ShieldOf(robots[i]), c.shieldsById[i]) << "attack " << c.attack << " robot " << i;
    }
}

TEST_F(EnemySpawnerTest, AnnihilationTakesFromTheStockOrDoesNothing) {
    int raised = 0;
    spawner->OnAnnigilation.Add([&] { ++raised; });
    Game::Session()->SetAmountAnnigilation(0);
    // An empty stock must neither raise the event nor fall below zero.
    spawner->OnAnnigilationEventCall();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Game::Session()->AmountAnnigilation(), 0);
    Game::Session()->SetAmountAnnigilation(2);
    spawner->OnAnnigilationEventCall();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Game::Session()->AmountAnnigilation(), 1);
}

TEST_F(EnemySpawnerTest, StartingAgainClearsTheFieldAndRestartsTheSchedule) {
    spawner->StartSpawn();
    StepSeconds(8);
    EXPECT_GE(Robots().size(), 3u);
    // Landing 3 came at about 7.67 seconds and landing 4 is due at 11, so the restart happens in
    // the middle of a wave.
    EXPECT_EQ(spawner->CurrentLanding(), 3);
    spawner->StartSpawn();
    EXPECT_TRUE(Robots().empty());
    EXPECT_EQ(spawner->CurrentLanding(), 1);
    StepSeconds(1.05f);
    EXPECT_EQ(Robots().size(), 1u);
    // Had the old schedule lived on, its landing 4 would come 3 seconds after the restart, before
    // this check at 4.6, and push the count above 3.
    StepSeconds(3.3f + 0.25f);
    EXPECT_EQ(Robots().size(), 3u);  // landing 2 brings two, 0.2 s apart
}

TEST_F(EnemySpawnerTest, PausesOfNothingFromABrokenSheetStillLetFramesPass) {
    axe_test::ExpectWarning("before a landing: waiting one frame instead");
    GameConfig& config = *Game::Config();
    // Negative enough to stay below zero after the 4/3 seconds that are added to this pause in the
    // first wave.
    config.DelayBetweenSubWaves = -5;
    config.DelayBetweenWaves = 0;
    config.DelayBetweenAttacks = 0;
    int landings = 0;
    spawner->OnChangeLanding.Add([&](int) { ++landings; });
    spawner->StartSpawn();
    // The first landing still waits its usual second; the broken pauses matter from the second
    // landing on.
    StepSeconds(1.05f);
    const int before = landings;
    StepFrames(10);
    // One landing a frame, where an endless loop inside one frame would hang the game.
    EXPECT_EQ(landings - before, 10);
    // Many landings are affected but the warning appears once, so a broken sheet does not flood
    // the log.
    EXPECT_EQ(log->Count(platform::LogChannel::Warning, "waiting one frame instead"), 1);
}

TEST_F(EnemySpawnerTest, LandingLargerThanTheSpawnPointsFillsRowsBehindThem) {
    // The last landing of attack 50's last wave is the largest of attacks 50 to 54: 27 robots.
    spawner->StartSpawnAt(50, 4, 14);
    EXPECT_EQ(spawner->CurrentLanding(), 14);
    std::vector<glm::vec3> placed;
    std::vector<Enemy*> seen;
    const float start = platform::Time::time();
    while (platform::Time::time() - start < 5.9f) {  // before the next attack's first landing
        Step();
        for (Enemy* e : Robots()) {
            // Keeps the position from the frame in which a robot first appears, before walking
            // brings the rows closer together or spreads them.
            if (std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
            seen.push_back(e);
            placed.push_back(e->transform()->position());
        }
    }
    ASSERT_EQ(placed.size(), 27u);
    float closest = 1e9f;
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            glm::vec3 a = placed[i], b = placed[j];
            // Height is dropped so that a flying robot right above another one counts as
            // overlapping.
            a.y = b.y = 0;
            closest = std::min(closest, glm::distance(a, b));
        }
    EXPECT_GT(closest, 1.0f);
    // Shows that the loop ended before the next attack, whose robots would have mixed with the 27.
    EXPECT_EQ(spawner->CurrentAttack(), 50);
}

}  // namespace
}  // namespace Sources
