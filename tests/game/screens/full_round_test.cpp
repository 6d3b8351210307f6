// A whole round as a player plays it, with the mouse alone: menu, recharge, the game with dragged
// throws, the home's fall, the continue offer, game over and back to the menu; checked through
// what the screens show and what is saved.

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/game.h"
#include "game/config/game_config.h"
#include "game/defences/home.h"
#include "game/enemies/enemy.h"
#include "game/hud_model/counter_scores.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/session/session.h"
#include "platform/io/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "tests/game/support/scripted_ads.h"
#include "tests/game/support/screens_fixture.h"

namespace Sources {
namespace {

class FullRoundTest : public axe_test::ScreensTest {
protected:
    // Throws at the nearest robot until the score has risen by one; false after six throws.
    bool KillOneRobot() {
        const int before = Game::CounterScores()->Scores();
        for (int throws = 0; throws < 6 && Game::CounterScores()->Scores() == before; ++throws) {
            for (int i = 0; i < 600 && platform::FindObjectOfType<Enemy>() == nullptr; ++i) Step();
            Enemy* robot = platform::FindObjectOfType<Enemy>();
            if (robot == nullptr) return false;
            const glm::vec3 at = robot->transform()->position();
            DragOver({{0, 0, 5}, {at.x * 0.5f, 0, (5 + at.z) * 0.5f}, {at.x, 0, at.z}, {at.x, 0, at.z + 1.5f}});
            for (int i = 0; i < 600 && Game::Player()->WasBussy; ++i) Step();
        }
        return Game::CounterScores()->Scores() > before;
    }
};

TEST_F(FullRoundTest, MenuToGameOverAndBackWithTheMouse) {
    auto ads = std::make_shared<axe_test::ScriptedAds>();
    StartOnMenu();
    Game::Add(ads);
    EXPECT_EQ(TextOf("ScreenMenu/BestScore/Text"), "Best score: 0");

    Press("ScreenMenu/Play");
    ASSERT_TRUE(Shown("ScreenRecharge"));
    Press("ScreenRecharge/Panel/Play");
    Settle();
    ASSERT_TRUE(Shown("ScreenGame"));

    ASSERT_TRUE(KillOneRobot());
    ASSERT_TRUE(KillOneRobot());
    StepSeconds(1.0f);
    EXPECT_GE(Game::CounterScores()->Scores(), 2);
    EXPECT_EQ(TextOf("ScreenGame/Score/Value"), std::to_string(Game::CounterScores()->Scores()));

    // The robots get to the home; a video is ready, so the fall offers the continue.
    ads->SetRewardedReady(true);
    for (int i = 0; i < 60 * 240 && !Shown("WindowOfferContinue"); ++i) Step();
    ASSERT_TRUE(Shown("WindowOfferContinue"));
    Settle();
    EXPECT_TRUE(Game::GameManager()->GameOver);
    Press("WindowOfferContinue/Panel/Continue");
    ASSERT_TRUE(ads->videoRunning());
    ads->FinishRewarded(true);
    Settle();
    EXPECT_FALSE(Shown("WindowOfferContinue"));
    EXPECT_TRUE(Game::GameManager()->IsReborn);
    EXPECT_EQ(Game::Home()->HP(), Game::Config()->HomeHP);

    // The second fall goes straight to game over, with the round's score.
    for (int i = 0; i < 60 * 240 && !Shown("ScreenGameOver"); ++i) Step();
    ASSERT_TRUE(Shown("ScreenGameOver"));
    Settle();
    EXPECT_FALSE(Shown("WindowOfferContinue"));
    const int score = Game::CounterScores()->Scores();
    EXPECT_GE(score, 2);
    EXPECT_EQ(TextOf("ScreenGameOver/Panel/CurrentScore"), "Score: " + std::to_string(score));
    if (Shown("WindowRating")) Press("WindowRating/Panel/Later");  // the first game over asks once

    Press("ScreenGameOver/Panel/Menu");
    ASSERT_TRUE(Shown("ScreenMenu"));
    EXPECT_EQ(TextOf("ScreenMenu/BestScore/Text"), "Best score: " + std::to_string(score));

    // What survives the program: the best score in the saved session.
    host->SetFocus(false);
    Step();
    EXPECT_NE(platform::PlayerPrefs::GetString("Sources.Session").find("\"m_bestScore\":" + std::to_string(score)),
              std::string::npos);
}

}  // namespace
}  // namespace Sources
