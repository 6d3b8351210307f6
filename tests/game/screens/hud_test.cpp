// The in-game HUD on the game scene: the countdown and the banner, pausing, and the back key.

#include "game/screens/screen_game.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "framework/ui/i_game_ui.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/hud_model/counter_scores.h"
#include "game/round/game.h"
#include "game/config/game_config.h"
#include "game/defences/home.h"
#include "game/round_manager/game_manager.h"
#include "game/session/session.h"
#include "game/screens/screen_game_over.h"
#include "game/screens/window_pause.h"
#include "platform/animation/animation.h"
#include "platform/core/time.h"
#include "platform/input/key_code.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

// Checks the HUD by what its panels, texts and buttons show while the round runs in stepped
// frames. SetUp shows the game screen and waits out its show clip, so about 0.3 seconds of the
// round have passed when a test begins. Countdowns are started by raising the spawner's event by
// hand, which spares waiting for a real wave and fixes the starting number. Pausing is judged by
// the time scale together with robots and texts that must stand still. Clicks go through the host
// at screen positions, so a button has to be really hittable.
class HudTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        screen = Game::UI()->Show<ScreenGame>();
        ASSERT_TRUE(screen);
        StepSeconds(0.3f);  // its show clip
        spawner = Game::EnemySpawner();
    }

    // These two helpers ask whether the panel's object is switched on, not whether a clip is
    // playing, so a panel that is still playing its hide clip counts as on.
    bool TimerOn() const { return screen->m_timerInfoAnim->gameObject()->activeSelf(); }
    bool BannerOn() const { return screen->m_waveInfoAnim->gameObject()->activeSelf(); }
    std::string Seconds() const { return screen->m_timerToNewWave->text; }

    // Aims at the middle of the rectangle, taken from two opposite corners: (100, 40) and (180,
    // 80) give (140, 60). The object must have a RectTransform, since the cast does not check it.
    // Two frames then let the click reach the button and take effect.
    void ClickOn(platform::GameObject* go) {
        std::array<glm::vec3, 4> c{};
        static_cast<platform::RectTransform&>(go->transform()).GetWorldCorners(c);
        host->Click({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        StepFrames(2);
    }

    std::shared_ptr<ScreenGame> screen;
    std::shared_ptr<EnemySpawner> spawner;
};

TEST_F(HudTest, TheFirstBannerShowsAtOnceThenACountdownCountsDownToTheNextWave) {
    // The HUD's clocks are under test, not the home: robots reaching it during these seconds
    // must not end the round.
    Game::Config()->RobotDamage = 0;
    EXPECT_FALSE(TimerOn());
    ASSERT_TRUE(BannerOn()) << "a countdown of 0 goes straight to the banner";
    EXPECT_EQ(screen->m_waveTitle->text, "WAVE 1");
    StepSeconds(2.0f);
    EXPECT_TRUE(BannerOn()) << "hiding: it goes off one second after its hide clip starts";
    // With the steps in SetUp this makes about 3.3 seconds on screen. The banner was still on at
    // 2.3, so its hide clip, which runs one second before the switch-off, began somewhere between
    // 1.3 and 2.3.
    StepSeconds(1.0f);
    EXPECT_FALSE(BannerOn());

    spawner->OnChangeCountWaves.Invoke(3);
    // One frame lets the HUD take up the new countdown and also puts the reads below just past
    // each change of second, not right on it.
    StepFrames(1);
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(screen->m_timerInfoAnim->IsPlaying(ScreenGame::kShowTimerWave));
    const char* expected[] = {"3", "2", "1"};
    // Reads first and steps afterwards: "3" at once, "2" after one second, "1" after two. The
    // third step ends the countdown, so the banner is expected right after the loop.
    for (const char* seconds : expected) {
        EXPECT_EQ(Seconds(), seconds);
        EXPECT_FALSE(BannerOn());
        StepSeconds(1.0f);
    }
    EXPECT_TRUE(BannerOn());
    EXPECT_TRUE(TimerOn()) << "the countdown panel plays its hide clip under the banner";

    // A new countdown while the banner is up cancels it.
    spawner->OnChangeCountWaves.Invoke(2);
    StepFrames(1);
    EXPECT_FALSE(BannerOn());
    EXPECT_TRUE(TimerOn());
    EXPECT_EQ(Seconds(), "2");
    // Two seconds use up the countdown, and the other two carry the banner far enough to begin
    // hiding, which is when the timer panel goes off.
    StepSeconds(4.0f);
    EXPECT_FALSE(TimerOn()) << "switched off as the banner starts hiding";
}

TEST_F(HudTest, PauseStopsTheClockRobotsAndCountdownWhileItsClipStillRuns) {
    StepSeconds(3.0f);  // the first robots are on the field
    spawner->OnChangeCountWaves.Invoke(3);
    StepFrames(1);
    ClickOn(screen->transform()->Find("Pause")->gameObject());
    auto pause = Game::UI()->Get<WindowPause>();
    ASSERT_TRUE(pause);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // Showing together with a time scale of 0 is the point here: a clip driven by game time would
    // never finish and the window would stay in this state.
    EXPECT_EQ(pause->State(), WindowPause::UiState::Showing) << "its clip runs on real time";

    auto robots = platform::FindObjectsOfType<Enemy>();
    ASSERT_FALSE(robots.empty());
    // Kept as a value for two comparisons: equal after the pause, different once the game goes on.
    const glm::vec3 before = robots[0]->transform()->position();
    // Longer than the three-second countdown on purpose. If it were still running, the text would
    // have changed and the banner would be up by now.
    StepSeconds(4.0f);
    EXPECT_EQ(pause->State(), WindowPause::UiState::Shown);
    EXPECT_EQ(robots[0]->transform()->position(), before);
    EXPECT_EQ(Seconds(), "3") << "the countdown stands still";
    EXPECT_FALSE(BannerOn());
    EXPECT_NE(pause->m_currentScoreInfo->text.find("Score: 0"), std::string::npos);

    host->PressKey(platform::KeyCode::Escape);  // closes the window: the game goes on
    StepFrames(2);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    StepSeconds(1.0f);
    EXPECT_NE(robots[0]->transform()->position(), before);
    // Four paused seconds and one running second take the countdown from 3 to 2, so the pause
    // neither used up time nor restarted the count.
    EXPECT_EQ(Seconds(), "2");
}

TEST_F(HudTest, BackKeyAndFocusLossPauseOnlyARunningGame) {
    host->PressKey(platform::KeyCode::Escape);
    StepFrames(2);
    auto pause = Game::UI()->Get<WindowPause>();
    ASSERT_TRUE(pause);
    EXPECT_NE(pause->State(), WindowPause::UiState::Hidden);
    EXPECT_EQ(Game::UI()->GetActiveScreen(), std::static_pointer_cast<Quorvel::Modules::IScreen>(screen))
        << "the back key never leaves the game screen";
    // The same key that opened the window has to close it again, which also clears the way for the
    // focus check that follows.
    host->PressKey(platform::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_EQ(pause->State(), WindowPause::UiState::Hidden);

    host->SetFocus(false);
    StepFrames(2);
    EXPECT_NE(pause->State(), WindowPause::UiState::Hidden) << "losing focus mid-game pauses";
    host->SetFocus(true);
    // Getting the focus back is not relied on to resume; the window is closed through its own
    // handler so that the last part starts from a hidden window.
    pause->OnContinue();
    StepSeconds(0.5f);

    // After the game is over neither the back key nor a focus loss opens it.
    Game::GameManager()->GameOver = true;
    host->PressKey(platform::KeyCode::Escape);
    host->SetFocus(false);
    // Both triggers are given before stepping, so a single check covers the two of them. The time
    // scale is checked as well, because a stopped clock without a window would leave the game
    // frozen.
    StepFrames(3);
    EXPECT_EQ(pause->State(), WindowPause::UiState::Hidden);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(HudTest, TheScoreShowsAtOnceWithAPopAndTheStockButtonsGoAfterOneUse) {
    auto scores = Game::CounterScores();
    scores->SetScores(10);
    EXPECT_EQ(screen->m_scoresInfo->text, "10") << "the new value at once";
    // Three frames are enough to catch the pop under way; by half a second later it must be over,
    // with the scale exactly 1 so that repeated pops cannot add up to a larger text.
    StepFrames(3);
    EXPECT_GT(screen->m_scoresInfo->transform()->localScale().x, 1.05f) << "with a pop";
    StepSeconds(0.5f);
    EXPECT_EQ(screen->m_scoresInfo->transform()->localScale().x, 1.0f) << "and back at rest";
    scores->SetScores(0);
    StepFrames(3);
    EXPECT_EQ(screen->m_scoresInfo->text, "0");
    EXPECT_EQ(screen->m_scoresInfo->transform()->localScale().x, 1.0f) << "a new round's reset does not pop";

    platform::GameObject* barricade = screen->m_barricadeBtn.get();
    ASSERT_TRUE(barricade->activeSelf());
    const int stock = Game::Session()->AmountBarricade();
    // The click below uses one up, so an empty stock would make the rest meaningless. With a stock
    // of 3 the badge reads "B 3" and the click leaves 2.
    ASSERT_GT(stock, 0);
    EXPECT_EQ(barricade->transform().Find("Badge")->Find("Amount")->gameObject()->GetComponent<platform::Text>()->text,
              "B " + std::to_string(stock));
    ClickOn(barricade);
    EXPECT_EQ(Game::Session()->AmountBarricade(), stock - 1);
    EXPECT_FALSE(barricade->activeSelf());
}

TEST_F(HudTest, EachStockButtonsBadgeFollowsItsStockWhileShownAndAnEmptyStockKeepsItAway) {
    auto session = Game::Session();
    struct Case {
        const char* name;
        platform::GameObject* button;
        void (Session::*set)(int);
        int (Session::*get)() const;
        std::string letter;  // the badge reads "B 3" and "A 3"
    };
    // Pointers to the session's setters and getters let both buttons go through the same steps,
    // with only the names, the button and the badge letter differing.
    const Case cases[] = {
        {"barricade", screen->m_barricadeBtn.get(), &Session::SetAmountBarricade, &Session::AmountBarricade, "B "},
        {"annigilation", screen->m_annigilationBtn.get(), &Session::SetAmountAnnigilation, &Session::AmountAnnigilation, "A "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Looks the text up anew on each call, so every check reads what the badge shows at that
        // moment.
        auto badge = [&] { return c.button->transform().Find("Badge")->Find("Amount")->gameObject()->GetComponent<platform::Text>()->text; };
        ASSERT_TRUE(c.button->activeSelf());
        ((*session).*c.set)(7);
        EXPECT_EQ(badge(), c.letter + "7");
        ClickOn(c.button);
        // The badge showed 7 and the click used one, leaving 6, which is also the last number the
        // badge takes in before its button goes away.
        EXPECT_EQ(((*session).*c.get)(), 6);
        EXPECT_FALSE(c.button->activeSelf()) << "one use per showing";
        ((*session).*c.set)(4);
        // The stock is already 4 here, yet the text stays at 6 until the button is shown again.
        EXPECT_EQ(badge(), c.letter + "6") << "a button away does not listen";
        ((*session).*c.set)(0);
        // Switching the button on makes it look at its stock: at 0 it switches itself off again at
        // once, so activeSelf reads false straight after SetActive(true).
        c.button->SetActive(true);
        EXPECT_FALSE(c.button->activeSelf()) << "an empty stock is not offered";
        ((*session).*c.set)(3);
        c.button->SetActive(true);
        EXPECT_TRUE(c.button->activeSelf());
        // The badge goes from 6 to 3 without any change of stock after the button came back, so it
        // has to read the current stock on being shown and not just wait for the next change.
        EXPECT_EQ(badge(), c.letter + "3");
    }
}

}  // namespace
}  // namespace Sources
