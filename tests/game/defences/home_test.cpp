// The home on the game scene: shots, the fall and what the round does with it.

#include "game/defences/home.h"

#include <gtest/gtest.h>

#include "framework/ui/i_game_ui.h"
#include "game/config/game_config.h"
#include "game/defences/home_damage_stages.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/screens/screen_game_over.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "tests/support/log_expectations.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

// Each test begins inside a running round. The death counter is an extra listener beside the
// game's own handling of the fall, so the tests can compare the raw event with what the round
// makes of it.
class HomeTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        home = Game::Home();
        manager = Game::GameManager();
        ASSERT_TRUE(home && manager);
        manager->StartGame();
        home->OnDie().Add([this] { ++deaths; });
    }
    // Rounds up, so a remainder costs a full shot: 500 hit points and shots of 40 give 539 / 40 =
    // 13.
    int Shots() const {
        const int hp = Game::Config()->HomeHP, damage = Game::Config()->RobotDamage;
        return (hp + damage - 1) / damage;
    }
    void Shoot(int shots) {
        for (int i = 0; i < shots; ++i) home->Damage(Game::Config()->RobotDamage, {});
    }
    // Looks at the model object alone, because the home itself stays in the scene when its model
    // is hidden.
    bool ModelShown() const { return home->m_homeModel.get()->activeSelf(); }

    std::shared_ptr<Home> home;
    std::shared_ptr<GameManager> manager;
    int deaths = 0;
};

TEST_F(HomeTest, FallsOnTheShotTheConfigurationSaysAndEndsTheRound) {
    ASSERT_EQ(Shots(), 7) << "the shipped balance: 350 hit points, shots of 50";
    // One shot short of the fall: 350 - 6 * 50 leaves 50 hit points.
    Shoot(Shots() - 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(manager->GameOver);
    EXPECT_GT(home->HP(), 0);

    Shoot(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_LE(home->HP(), 0);
    auto gameOver = Game::UI()->Get<ScreenGameOver>();
    ASSERT_TRUE(gameOver);
    EXPECT_NE(gameOver->State(), ScreenGameOver::UiState::Hidden) << "the game-over screen is up";
    EXPECT_FALSE(manager->GameOver) << "showing it stopped the round";
    EXPECT_TRUE(home->m_particleSystem.get()->isPlaying());
    EXPECT_EQ(log->Count(platform::LogChannel::Info, "Home fell: game over"), 1) << "no rewarded video is ready";
    // Together with the next step this places the hiding of the model between 0.4 and 0.6 seconds
    // after the fall.
    StepSeconds(0.4f);
    EXPECT_TRUE(ModelShown()) << "the model stays while the blast covers it";
    StepSeconds(0.2f);
    EXPECT_FALSE(ModelShown());
}

TEST_F(HomeTest, AfterAContinueTheNextFallIsGameOverWithoutTheFlag) {
    Shoot(Shots());
    manager->ContinueGameAfterGameOver();
    EXPECT_EQ(home->HP(), Game::Config()->HomeHP);
    Shoot(Shots());
    EXPECT_FALSE(manager->GameOver);
    // One line from each fall. A count of 1 would mean that the continued round did not handle its
    // own.
    EXPECT_EQ(log->Count(platform::LogChannel::Info, "Home fell: game over"), 2);
}

// If a reset added its listener again without dropping the old one, a single fall would be handled
// several times, and the count of 1 would break.
TEST_F(HomeTest, ARoundBegunAgainAndAgainTakesEachFallOnce) {
    manager->RestartGame();  // each restart resets the home twice
    manager->RestartGame();
    Shoot(Shots());
    EXPECT_EQ(log->Count(platform::LogChannel::Info, "Home fell: game over"), 1);
    EXPECT_NE(Game::UI()->Get<ScreenGameOver>()->State(), ScreenGameOver::UiState::Hidden);
}

TEST_F(HomeTest, AResetSoonAfterTheFallKeepsTheModel) {
    Shoot(Shots());
    // At 0.25 seconds the model is still due to be hidden, so ResetHome has to call that off. The
    // full second after it runs well past the moment of hiding.
    StepSeconds(0.25f);
    home->ResetHome();
    StepSeconds(1.0f);
    EXPECT_TRUE(ModelShown());
}

TEST_F(HomeTest, DamageShowsInStagesAndGoesOnRepair) {
    auto* stages = home->gameObject()->GetComponent<HomeDamageStages>();
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->m_stages.size(), 3u);
    // The table below is written in absolute hit points and holds only for a full value of 350.
    ASSERT_EQ(Game::Config()->HomeHP, 350);
    // 350 hit points: stages at 262.5, 175 and 87.5 or less.
    const struct {
        int hp;
        int shown;
    } cases[] = {{350, 0}, {300, 0}, {250, 1}, {200, 1}, {150, 2}, {100, 2}, {50, 3}, {0, 3}};
    for (const auto& c : cases) {
        home->ResetHome();
        // Full health is the reset state, so that case sends no damage at all.
        if (c.hp < 350) home->Damage(350 - c.hp, {});
        Step();
        EXPECT_EQ(stages->ShownStages(), c.shown) << "at " << c.hp << " hit points";
        // Stages add up and do not replace one another: at 150 hit points the first two are active
        // and the third is not.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(stages->m_stages[std::size_t(k)].get()->activeSelf(), k < c.shown) << "stage " << k << " at " << c.hp;
    }
}

TEST_F(HomeTest, WithoutItsExplosionTheFallIsReportedAndNotHandled) {
    axe_test::ExpectError("no explosion effect is set");
    // Emptied before the shots, so the fall meets a home with no effect to play.
    home->m_particleSystem = {};
    Shoot(Shots());
    EXPECT_FALSE(manager->GameOver);
    EXPECT_TRUE(log->Contains(platform::LogChannel::Error, "no explosion effect"));
}

}  // namespace
}  // namespace Sources
