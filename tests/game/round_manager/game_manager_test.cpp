// The round manager's sequences on the real game scene, checked through what they leave behind.

#include "game/round_manager/game_manager.h"

#include <gtest/gtest.h>

#include "game/config/game_config.h"
#include "game/defences/barricade.h"
#include "game/defences/home.h"
#include "game/enemies/enemy_spawner.h"
#include "game/hud_model/counter_scores.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/scene/game_object.h"
#include "tests/support/log_expectations.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

// Calls the round manager's start, stop, continue and restart directly on the started scene, then
// reads the results back through the Game accessors. SetUp first runs the base fixture, because
// the manager is looked up right after it, and then hooks a counter to each of the three round
// events. These counters let a test tell which event a sequence raised and how often. Tests put
// the score, flags or home into a used state first, so a sequence that did nothing would fail.
class GameManagerTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        manager = Game::GameManager();
        ASSERT_TRUE(manager);
        manager->OnStartGame.Add([this] { ++started; });
        manager->OnStopGame.Add([this] { ++stopped; });
        manager->OnRestartGame.Add([this] { ++restarted; });
    }
    std::shared_ptr<GameManager> manager;
    int started = 0, stopped = 0, restarted = 0;
};

TEST_F(GameManagerTest, StartGameResetsTheFieldAndStartsTheSchedule) {
    Game::CounterScores()->SetScores(7);
    // Start values opposite to what a new round needs: with the flags already false or the player
    // already enabled, the checks below would pass even if StartGame reset nothing.
    manager->GameOver = manager->AdsShowed = manager->IsReborn = true;
    Game::Barricade()->gameObject()->SetActive(true);
    Game::Player()->SetEnabled(false);

    manager->StartGame();

    EXPECT_FALSE(manager->GameOver || manager->AdsShowed || manager->IsReborn);
    EXPECT_EQ(Game::CounterScores()->Scores(), 0);
    EXPECT_EQ(Game::Home()->HP(), Game::Config()->HomeHP);
    EXPECT_FALSE(Game::Barricade()->gameObject()->activeSelf());
    EXPECT_TRUE(Game::Player()->enabled());
    EXPECT_EQ(Game::EnemySpawner()->CurrentAttack(), 1);
    EXPECT_EQ(started, 1);
    // A first start and a restart are separate events, so listeners of one must not hear the
    // other.
    EXPECT_EQ(restarted, 0);
}

TEST_F(GameManagerTest, StopGameKeepsTheScoreAndTheBestScore) {
    manager->StartGame();
    StepSeconds(1.5f);
    Game::CounterScores()->SetScores(12);
    manager->StopGame();
    EXPECT_EQ(Game::CounterScores()->Scores(), 12);
    EXPECT_EQ(Game::Session()->BestScore(), 12);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Game::EnemySpawner()->CurrentAttack(), 1);
    EXPECT_EQ(Game::EnemySpawner()->CountWaves, 1);
}

TEST_F(GameManagerTest, ContinueRepairsTheHomeAndAnnihilatesForFree) {
    manager->StartGame();
    int annihilations = 0;
    Game::EnemySpawner()->OnAnnigilation.Add([&] { ++annihilations; });
    // Read before the continue, since the last check compares against it: the annihilation has to
    // happen once while the player's stock stays the same.
    const int stock = Game::Session()->AmountAnnigilation();
    Game::Home()->Damage(Game::Config()->HomeHP, {});
    manager->GameOver = true;

    manager->ContinueGameAfterGameOver();

    EXPECT_TRUE(manager->IsReborn);
    EXPECT_FALSE(manager->GameOver);
    EXPECT_EQ(Game::Home()->HP(), Game::Config()->HomeHP);
    EXPECT_EQ(annihilations, 1);
    EXPECT_EQ(Game::Session()->AmountAnnigilation(), stock);
}

TEST_F(GameManagerTest, RestartAfterAContinueOffersNoSecondContinue) {
    manager->StartGame();
    manager->ContinueGameAfterGameOver();
    Game::CounterScores()->SetScores(5);
    // StartGame clears IsReborn, but RestartGame has to keep it while still zeroing the score.
    // Here the score goes from 5 to 0 and the flag set by the continue stays true.
    manager->RestartGame();
    EXPECT_TRUE(manager->IsReborn);
    EXPECT_EQ(Game::CounterScores()->Scores(), 0);
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(started, 1);  // the restart raises its own event only
    EXPECT_TRUE(Game::Player()->enabled());
}

TEST_F(GameManagerTest, RoundManagerIsMadeOnceAndEveryAccessorFindsItsObject) {
    // The same pointer as in SetUp proves that a later lookup makes no second manager. The lines
    // below only check that each accessor returns something.
    EXPECT_EQ(Game::GameManager(), manager);
    EXPECT_TRUE(Game::Config());
    EXPECT_TRUE(Game::Session());
    EXPECT_TRUE(Game::Player());
    EXPECT_TRUE(Game::TrajectoryBuilder());
    EXPECT_TRUE(Game::EnemySpawner());
    EXPECT_TRUE(Game::SFX_Effects());
    EXPECT_TRUE(Game::Home());
    EXPECT_TRUE(Game::UIGameEffects());
    EXPECT_TRUE(Game::EnemyDestination());
    EXPECT_TRUE(Game::TrajectoryLineBuilder());
    EXPECT_TRUE(Game::BarricadeSpawner());
    EXPECT_TRUE(Game::Barricade());
    EXPECT_TRUE(Game::GameConfigLoader());
    EXPECT_TRUE(Game::CounterScores());
}

}  // namespace
}  // namespace Sources
