// The health bars and score popups the field asks the HUD's model for, on the game scene in a
// running round.

#include "game/hud_model/ui_game_effects.h"

#include <gtest/gtest.h>

#include "framework/ui/i_game_ui.h"
#include "game/defences/home.h"
#include "game/enemies/enemy.h"
#include "game/hud_model/score_popup.h"
#include "game/hud_model/ui_health_bar.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/scene/health_bar_look.h"
#include "game/screens/screen_game.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

// Follows health bars and a score popup through one running round, from a bar that exists but is
// hidden to the release of them all. The test looks bars up by their owner, deals damage to the
// robot directly, and steps a frame before reading what the bar shows. Its stages build on each
// other: the robot that is hurt first is later killed and its bar timed out, so their order
// matters.
class UIGameEffectsTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        ASSERT_TRUE(Game::UI()->Show<ScreenGame>());  // showing it starts the round
        StepSeconds(0.3f);
    }
};

TEST_F(UIGameEffectsTest, BarsShowFromTheFirstHitAndLeaveWithTheirOwnerWhoScoresAFloatingPoint) {
    StepSeconds(5.0f);  // two landings on the field
    auto robots = platform::FindObjectsOfType<Enemy>();
    ASSERT_GE(robots.size(), 2u);
    // Gives null when no bar belongs to the owner, which is why the three results are asserted
    // before any of them is read.
    auto barOf = [](IDamageReceiver* owner) -> UIHealthBar* {
        for (UIHealthBar* bar : platform::FindObjectsOfType<UIHealthBar>())
            if (bar->Owner() == owner) return bar;
        return nullptr;
    };
    auto alpha = [](UIHealthBar* bar) { return bar->_uiGroup->alpha; };
    UIHealthBar* hurt = barOf(robots[0]);
    UIHealthBar* untouched = barOf(robots[1]);
    UIHealthBar* home = barOf(Game::Home().get());
    ASSERT_TRUE(hurt && untouched && home);
    // The bar is already there with its range set to the robot's health; only its alpha keeps it
    // out of sight.
    EXPECT_EQ(alpha(hurt), 0.0f);
    EXPECT_EQ(hurt->HealthBarSlider()->maxValue(), static_cast<float>(robots[0]->HP()));

    // A single point of damage is enough to bring the bar up and leaves the robot alive for the
    // checks that follow.
    robots[0]->Damage(1, {});
    StepFrames(1);
    EXPECT_EQ(alpha(hurt), 1.0f);
    EXPECT_EQ(hurt->HealthBarSlider()->value(), static_cast<float>(robots[0]->HP()));
    EXPECT_EQ(alpha(untouched), 0.0f) << "a robot never hit shows no bar";
    EXPECT_NEAR(hurt->transform()->position().y - robots[0]->transform()->position().y, 2.7f, 1e-3f);
    EXPECT_NEAR(home->transform()->position().y - Game::Home()->transform()->position().y, 3.4f, 1e-3f);
    // The home's bar reads larger than a robot's, and keeps reading so frame after frame.
    for (int frame = 0; frame < 2; ++frame) {
        auto* homeLook = home->gameObject()->GetComponent<HealthBarLook>();
        auto* robotLook = hurt->gameObject()->GetComponent<HealthBarLook>();
        ASSERT_TRUE(homeLook && robotLook);
        EXPECT_TRUE(homeLook->ShowsHome());
        EXPECT_FALSE(robotLook->ShowsHome());
        EXPECT_EQ(homeLook->m_canvas->localScale(), glm::vec3(homeLook->m_homeScale));
        EXPECT_EQ(robotLook->m_canvas->localScale(), glm::vec3(1.0f));
        StepFrames(1);
    }

    // Damage equal to the health that is left kills exactly, whatever the robot started with.
    robots[0]->Damage(robots[0]->HP(), {});
    StepFrames(1);
    auto popups = platform::FindObjectsOfType<ScorePopup>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->m_text->text, "+1");
    // Together with the next wait this brackets the delay: the bar is still there after about 0.9
    // s and gone after about 1.1 s.
    StepSeconds(0.9f);
    EXPECT_TRUE(hurt->gameObject()->activeSelf()) << "it stays a moment after its owner dies";
    StepSeconds(0.2f);
    EXPECT_FALSE(hurt->gameObject()->activeSelf());
    EXPECT_TRUE(platform::FindObjectsOfType<ScorePopup>().empty());

    // No frame is stepped before the check, so the bars must be gone by the time StopGame returns.
    Game::GameManager()->StopGame();
    EXPECT_TRUE(platform::FindObjectsOfType<UIHealthBar>().empty()) << "a stopped game releases every bar";
}

}  // namespace
}  // namespace Sources
