// What a newcomer is shown in the first rounds: the hint that teaches the throw, and the answer
// to a drag the busy axe cannot take.

#include <gtest/gtest.h>

#include <vector>

#include "game/cues/first_throw_hint.h"
#include "game/cues/refused_drag_cue.h"
#include "game/player/player.h"
#include "game/player/trajectory_builder.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

class FirstMinuteCuesTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        hint = platform::FindObjectOfType<FirstThrowHint>();
        refused = platform::FindObjectOfType<RefusedDragCue>();
        ASSERT_NE(hint, nullptr);
        ASSERT_NE(refused, nullptr);
        Game::TrajectoryBuilder()->OnComplete.Add([this](std::vector<glm::vec3>&) { ++throws; });
    }

    glm::vec3 PlayerAt() const { return Game::Player()->transform()->position(); }
    // A drag straight up the field from in front of the warrior.
    void DragAhead(bool release = true) {
        const glm::vec3 p = PlayerAt();
        DragOver({p + glm::vec3(0, 0, 0.6f), p + glm::vec3(0.3f, 0, 2), p + glm::vec3(0.6f, 0, 3.5f)}, release);
    }
    void WaitForTheAxe() {
        for (int i = 0; i < 600 && Game::Player()->WasBussy; ++i) Step();
        ASSERT_FALSE(Game::Player()->WasBussy);
    }
    void NewRound() {
        Game::GameManager()->StopGame();
        Game::GameManager()->StartGame();
        StepFrames(3);
    }

    FirstThrowHint* hint = nullptr;
    RefusedDragCue* refused = nullptr;
    int throws = 0;
};

TEST_F(FirstMinuteCuesTest, TheHintShowsOnAFirstLaunchUntilTheFirstThrowAndComesBackOnlyAfterARoundWithoutOne) {
    Game::GameManager()->StartGame();
    StepSeconds(1.0f);
    ASSERT_TRUE(hint->Showing()) << "a first launch teaches the throw";
    EXPECT_TRUE(hint->m_finger.get()->activeSelf());
    EXPECT_GT(platform::Time::timeScale(), 0.0f) << "it pauses nothing";

    DragAhead();
    EXPECT_EQ(throws, 1);
    StepFrames(2);
    EXPECT_FALSE(hint->Showing()) << "the first throw puts it away";
    EXPECT_FALSE(hint->m_finger.get()->activeSelf());
    WaitForTheAxe();

    NewRound();
    EXPECT_FALSE(hint->Showing()) << "learnt: a new round does not show it again";
    EXPECT_EQ(platform::PlayerPrefs::GetInt(FirstThrowHint::kPendingKey, 1), 0) << "and it is remembered";

    // That round ends without a single throw: the lesson comes back for the next one.
    StepSeconds(2.0f);
    NewRound();
    EXPECT_TRUE(hint->Showing());
}

TEST_F(FirstMinuteCuesTest, ADragDuringAFlightIsAnsweredWithGreyDotsAndNoThrow) {
    Game::GameManager()->StartGame();
    StepFrames(3);
    DragAhead();
    ASSERT_EQ(throws, 1);
    ASSERT_TRUE(Game::Player()->WasBussy);
    EXPECT_EQ(refused->RefusedDrags(), 0) << "a drag the axe can take is no refusal";
    EXPECT_EQ(refused->VisibleDots(), 0);

    // While the axe is away: the finger goes down and moves, and the dots follow it.
    DragAhead(false);
    EXPECT_EQ(refused->RefusedDrags(), 1);
    EXPECT_GE(refused->VisibleDots(), 2) << "the refused path is shown";
    WaitForTheAxe();
    host->MouseUp(ScreenOf(PlayerAt() + glm::vec3(0.6f, 0, 3.5f)));
    Step();
    EXPECT_EQ(throws, 1) << "lifted after the axe is back, the refused drag still throws nothing";
    EXPECT_FALSE(Game::Player()->WasBussy);
    StepSeconds(1.0f);
    EXPECT_EQ(refused->VisibleDots(), 0) << "the grey dots fade away";
}

}  // namespace
}  // namespace Sources
