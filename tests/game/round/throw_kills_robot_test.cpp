// The whole route of a throw: a drag over the field through the event system, the axe's flight,
// real trigger overlaps with a walking robot, its death and the score.

#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/enemy.h"
#include "game/hud_model/counter_scores.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

using ThrowKillsRobotTest = axe_test::RoundTest;

TEST_F(ThrowKillsRobotTest, DraggedThrowsAcrossTheFieldKillTheFirstRobot) {
    Game::GameManager()->StartGame();
    StepSeconds(2.0f);  // the first landing: one little walker
    int throws = 0;
    while (Game::CounterScores()->Scores() == 0 && throws < 4) {
        Enemy* robot = platform::FindObjectOfType<Enemy>();
        ASSERT_NE(robot, nullptr);
        const glm::vec3 at = robot->transform()->position();
        // From in front of the player straight through the robot and a little beyond it.
        DragOver({{0, 0, 5}, {at.x * 0.5f, 0, (5 + at.z) * 0.5f}, {at.x, 0, at.z}, {at.x, 0, at.z + 1.5f}});
        ++throws;
        for (int i = 0; i < 600 && Game::Player()->WasBussy; ++i) Step();
        ASSERT_FALSE(Game::Player()->WasBussy) << "the axe never came back";
    }
    EXPECT_EQ(Game::CounterScores()->Scores(), 1);
    EXPECT_LE(throws, 2);  // 100 hit points, 50 an axe: out and back, or two throws
}

}  // namespace
}  // namespace Sources
