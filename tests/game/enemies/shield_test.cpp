// Shields on a robot of the real scene, hit by a stand-in axe through their real volumes.

#include "game/enemies/shield.h"

#include <glm/geometric.hpp>

#include "game/config/game_config.h"
#include "game/enemies/enemy.h"
#include "game/enemies/shields_controller.h"
#include "game/round/game.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/robot_fixture.h"

namespace Sources {
namespace {

class ShieldTest : public axe_test::RobotTest {
protected:
    // An axe flying at the robot from the front (the home's side), through and out the back.
    void HitFromTheFront(Enemy* e) {
        const glm::vec3 p = e->transform()->position() + glm::vec3(0, 0.4f, 0);
        Throw(p + glm::vec3(0, 0, -2.0f), p + glm::vec3(0, 0, 2.0f));
    }
};

TEST_F(ShieldTest, BlueShieldTakesOneAxeAndTheNextOneHitsTheBody) {
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 12});
    robot->EnableBlueShield();
    Shield* blue = robot->m_shieldsController->ActiveShield();
    ASSERT_NE(blue, nullptr);
    HitFromTheFront(robot);
    EXPECT_EQ(robot->HP(), 100);
    EXPECT_EQ(robot->m_shieldsController->ActiveShield(), nullptr);
    EXPECT_FALSE(blue->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(robot->MoveSpeed(), Game::Config()->SpeedOfShieldRobots);  // kept after the break
    HitFromTheFront(robot);
    EXPECT_EQ(robot->HP(), 100 - Game::Config()->DamageAxe);
}

TEST_F(ShieldTest, StableRedShieldStaysAndGuardsTheFront) {
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 12});
    robot->EnableRedShield();
    Shield* red = robot->m_shieldsController->ActiveShield();
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->StableShield());
    HitFromTheFront(robot);
    HitFromTheFront(robot);
    EXPECT_EQ(robot->HP(), 100);
    EXPECT_EQ(robot->m_shieldsController->ActiveShield(), red);
}

TEST_F(ShieldTest, ShieldWithHitEventsOffIgnoresTheAxe) {
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 12});
    robot->EnableBlueShield();
    Shield* blue = robot->m_shieldsController->ActiveShield();
    int hits = 0;
    blue->OnHitShield.Add([&] { ++hits; });
    blue->SetEnableHitEvent(false);
    HitFromTheFront(robot);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(robot->HP(), 100 - Game::Config()->DamageAxe);
    // The body hit switched the shield's events off for a moment only; still the same shield.
    EXPECT_EQ(robot->m_shieldsController->ActiveShield(), blue);
}

TEST_F(ShieldTest, RedShieldOnATemplateWithoutOneLeavesNoShieldButTheShieldSpeed) {
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 12});
    robot->EnableBlueShield();
    robot->m_shieldsController->m_redShield = nullptr;
    robot->EnableRedShield();
    EXPECT_EQ(robot->m_shieldsController->ActiveShield(), nullptr);
    EXPECT_FALSE(robot->m_shieldsController->m_blueShield->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(robot->MoveSpeed(), Game::Config()->SpeedOfShieldRobots);
}

}  // namespace
}  // namespace Sources
