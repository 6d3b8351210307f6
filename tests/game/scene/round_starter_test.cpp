// A round started at once at a later attack, as the programs' command line asks for it.

#include "game/scene/round_starter.h"

#include "framework/ui/i_game_ui.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/screens/screen_game.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

class RoundStarterTest : public axe_test::RoundTest {
protected:
    RoundStarterTest() { startInSetUp = false; }
};

TEST_F(RoundStarterTest, RoundStartsAtTheAttackAskedForAsIfPlayedUpToThere) {
    RoundStarter::Request(3);
    StartGameScene();
    StepFrames(2);
    auto spawner = Game::EnemySpawner();
    EXPECT_EQ(spawner->CurrentAttack(), 3);
    EXPECT_EQ(spawner->CurrentWave(), 1);
    EXPECT_EQ(spawner->CountWaves, 9);  // eight waves before it
    auto screen = Game::UI()->Get<ScreenGame>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Game::UI()->GetActiveScreen(), std::static_pointer_cast<Quorvel::Modules::IScreen>(screen))
        << "the HUD is up";
    EXPECT_EQ(screen->m_spawnerInfo->text, "3_1_1");
    StepSeconds(1.05f);
    const auto robots = platform::FindObjectsOfType<Enemy>();
    ASSERT_EQ(robots.size(), 1u);  // attack 3 opens with one little flying robot
    EXPECT_EQ(robots[0]->RobotType(), e_RobotType::InsectLittle);
    EXPECT_EQ(RoundStarter::TakeRequest(), 0);  // used up: the next scene starts no round by itself
}

TEST_F(RoundStarterTest, WithoutARequestNoRoundStarts) {
    StartGameScene();
    StepSeconds(2);
    EXPECT_TRUE(platform::FindObjectsOfType<Enemy>().empty());
}

}  // namespace
}  // namespace Sources
