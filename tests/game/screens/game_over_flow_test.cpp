// The home's fall on the game scene: the continue offer, the game-over screen and its rating
// prompt; and the boot scene's loading percentage.

#include <gtest/gtest.h>

#include <chrono>

#include "framework/ui/i_game_ui.h"
#include "game/config/game_config.h"
#include "game/defences/home.h"
#include "game/defences/home_damage_stages.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/screen_framework_loading.h"
#include "game/screens/screen_game.h"
#include "game/screens/screen_game_over.h"
#include "game/screens/screen_menu.h"
#include "game/screens/window_offer_continue.h"
#include "game/screens/window_rating.h"
#include "game/session/session.h"
#include "platform/core/time.h"
#include "platform/input/key_code.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

using UiState = Quorvel::UI::Core::GameUiComponent::UiState;

// Follows the home's fall through the screens: either straight to game over or through the
// continue offer, whose answer leads back into the round or on to game over. SetUp shows the game
// screen on a running round and keeps the home, the manager and both screens for the tests. Some
// tests let real damage cause the fall, while others use OpenOffer and then call the offer's
// callbacks in place of an ad service. Screens change over several frames, so states are read
// after stepping for part of a second. The last test is separate and needs no scene.
class GameOverFlowTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        ASSERT_TRUE(Game::UI()->Show<ScreenGame>());
        StepSeconds(0.3f);
        home = Game::Home();
        manager = Game::GameManager();
        offer = Game::UI()->Get<WindowOfferContinue>();
        gameOver = Game::UI()->Get<ScreenGameOver>();
        ASSERT_TRUE(home && offer && gameOver);
    }
    // Stops one hit point short of the fall, so the home does not take its own route to game over:
    // with 100 points left it takes 99. The flag and the window are then set by hand, flag first,
    // and the steps give the window time to open.
    void OpenOffer() {
        // No rewarded video is ready on this host, so the home would go to game over: the fall's
        // other branch is set up as the home leaves it when a video is ready.
        home->Damage(home->HP() - 1, {});
        manager->GameOver = true;
        Game::UI()->Show<WindowOfferContinue>();
        StepSeconds(0.3f);
    }

    std::shared_ptr<Home> home;
    std::shared_ptr<GameManager> manager;
    std::shared_ptr<WindowOfferContinue> offer;
    std::shared_ptr<ScreenGameOver> gameOver;
};

TEST_F(GameOverFlowTest, WithoutAVideoTheFallLeadsStraightToGameOver) {
    // A date one day ahead means the weekly rating prompt is not due yet, which is why the rating
    // window has to stay hidden below.
    Game::Session()->NextWeekDate =
        Quorvel::Common::DateTimeSerializable::FromTimePoint(std::chrono::system_clock::now() + std::chrono::hours(24));
    // Damage equal to the remaining hit points brings the home to zero and sets off the real fall.
    home->Damage(home->HP(), {});
    StepSeconds(0.6f);
    EXPECT_EQ(offer->State(), UiState::Hidden);
    EXPECT_EQ(gameOver->State(), UiState::Shown);
    EXPECT_EQ(gameOver->m_currentScoreInfo->text, "Score: 0");
    EXPECT_EQ(Game::UI()->Get<WindowRating>()->State(), UiState::Hidden) << "prompted less than a week ago";
    host->PressKey(platform::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_EQ(gameOver->State(), UiState::Shown) << "the back key cannot leave game over";

    // The title screen's backdrop shows the home standing and undamaged again.
    ASSERT_FALSE(home->m_homeModel.get()->activeSelf()) << "the fallen home is hidden";
    Game::UI()->Show<ScreenMenu>();
    StepSeconds(0.5f);
    EXPECT_TRUE(home->m_homeModel.get()->activeSelf());
    // Covers each look of each damage stage, since a single one left active would show on the
    // menu's backdrop.
    for (auto* stage : platform::FindObjectsOfType<HomeDamageStages>())
        for (const auto& look : stage->m_stages) EXPECT_FALSE(look.get()->activeSelf()) << "no cracks, smoke or fire";
    EXPECT_LE(home->HP(), 0) << "only the look: the hit points wait for the next round";
}

TEST_F(GameOverFlowTest, TheOfferStopsTheClockAndAWatchedVideoContinues) {
    OpenOffer();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FALSE(offer->m_continueBtn->interactable()) << "no video ready";
    // Calls the offer's handler directly to report that a video became ready while the window was
    // already open; the button has to react without the window being shown again.
    offer->OnRewardedState(true);
    EXPECT_TRUE(offer->m_continueBtn->interactable());

    offer->AdsCallbackContinue(true, 0);  // the video's answer
    StepSeconds(0.5f);
    EXPECT_EQ(offer->State(), UiState::Hidden);
    EXPECT_EQ(gameOver->State(), UiState::Hidden);
    // The offer set the time scale to 0, so closing it has to set it back to 1 or the continued
    // round would stand still.
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(manager->IsReborn);
    EXPECT_EQ(home->HP(), Game::Config()->HomeHP);
    // The offer is already hidden here. Acting on this answer again could move the screens a
    // second time, so game over is checked once more after the steps.
    offer->AdsCallbackContinue(true, 0);  // a late second answer changes nothing
    StepSeconds(0.5f);
    EXPECT_EQ(gameOver->State(), UiState::Hidden);
}

TEST_F(GameOverFlowTest, NoThanksOrAnUnfinishedVideoEndsOnGameOverWithTheWeeklyPrompt) {
    // Both ways of declining have to end alike, so they share the checks. The first presses the
    // real button through its click event, the second reports a video that earned no reward.
    for (bool pressNoThanks : {true, false}) {
        SCOPED_TRACE(pressNoThanks ? "no thanks" : "video closed early");
        // An empty date makes the prompt due. It has to be cleared on each pass, because the first
        // game over moves it about a week ahead and the second pass would then see no prompt.
        Game::Session()->NextWeekDate = {};
        OpenOffer();
        if (pressNoThanks) {
            auto* button = offer->transform()->Find("Panel/NoThanks");
            ASSERT_NE(button, nullptr);
            button->gameObject()->GetComponent<platform::Button>()->onClick.Invoke();
        } else {
            offer->AdsCallbackContinue(false, 0);
        }
        StepSeconds(0.6f);
        EXPECT_EQ(offer->State(), UiState::Hidden);
        EXPECT_EQ(gameOver->State(), UiState::Shown);
        // OpenOffer set this flag to true, so false here shows that the round was really stopped
        // and not just covered by a screen.
        EXPECT_FALSE(manager->GameOver) << "the game-over screen stopped the game";
        EXPECT_EQ(platform::Time::timeScale(), 1.0f);
        auto rating = Game::UI()->Get<WindowRating>();
        EXPECT_NE(rating->State(), UiState::Hidden) << "first game over of the week";
        const auto next = Game::Session()->NextWeekDate.ToTimePoint() - std::chrono::system_clock::now();
        // The new date should be 168 hours ahead. The limit of 167 leaves an hour of slack for the
        // time that passes between setting the date and reading the clock here.
        EXPECT_GT(next, std::chrono::hours(24 * 7 - 1));
        // Dismisses the prompt first, so that it does not stay open over the game screen in the
        // next pass.
        rating->OnLater();
        // Back to a fresh game for the second case.
        Game::UI()->Show<ScreenGame>();
        StepSeconds(0.6f);
    }
}

TEST_F(GameOverFlowTest, RestartAfterTheBalanceReloadLeadsToTheScreenSetForIt) {
    // A stand-in for the recharge screen, which the menu's content names.
    SetHudScreenTargets(platform::Type::Of<ScreenGame>(), platform::Type::Of<ScreenGame>());
    home->Damage(home->HP(), {});
    StepSeconds(0.6f);
    ASSERT_EQ(gameOver->State(), UiState::Shown);
    auto* restart = gameOver->transform()->Find("Panel/Restart");
    ASSERT_NE(restart, nullptr);
    restart->gameObject()->GetComponent<platform::Button>()->onClick.Invoke();
    StepSeconds(0.8f);
    EXPECT_EQ(gameOver->State(), UiState::Hidden);
    EXPECT_EQ(Game::UI()->Get<ScreenGame>()->State(), UiState::Shown);
    // The fall left the home without hit points, so a full value can only come from a round that
    // was started again, not from a mere change of screen.
    EXPECT_EQ(home->HP(), Game::Config()->HomeHP) << "a new round";
}

TEST(ScreenFrameworkLoadingTest, PercentFollowsTheFrameworkProgress) {
    const struct {
        float progress;
        // The table fixes two roundings. Progress of 0.04 gives 0 although it is about 4 percent,
        // while 0.05 gives 5, so the smallest values show as nothing. Progress of 0.999 gives 99,
        // so 100 does not appear before loading is complete.
        int percent;
    } cases[] = {{0, 0}, {0.04f, 0}, {0.05f, 5}, {0.5f, 50}, {0.999f, 99}, {1, 100}};
    for (const auto& c : cases) EXPECT_EQ(ScreenFrameworkLoading::PercentOf(c.progress), c.percent) << c.progress;
}

}  // namespace
}  // namespace Sources
