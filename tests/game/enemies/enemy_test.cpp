// Robots on the real game scene, through their real colliders: walking, stopping, shooting,
// taking hits, dying, the annihilation and coming back from the pool.

#include "game/enemies/enemy.h"

#include <vector>

#include <glm/geometric.hpp>

#include "game/config/game_config.h"
#include "game/defences/barricade.h"
#include "game/defences/home.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/shields_controller.h"
#include "game/hud_model/counter_scores.h"
#include "game/round/game.h"
#include "game/scene/field_layout.h"
#include "game/session/session.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/robot_fixture.h"

namespace Sources {
namespace {

// Plays out robot lives on the real scene and reads the results from the robot's state, health and
// position, the home's health and the shared score. Robots come from Spawn, time moves only
// through the stepping helpers, and axes go through HitAcross. Listeners on the health and death
// events note the clock, the laser or the score at the moment of the event, as these may have
// changed once a step returns. The tests then compare those notes with the config or with fixed
// times.
class EnemyTest : public axe_test::RobotTest {
protected:
    void SetUp() override {
        // The base goes first; the resets after it let tests compare with a full HomeHP and count
        // the score from zero.
        RobotTest::SetUp();
        Game::Home()->ResetHome();
        Game::CounterScores()->SetScores(0);
    }
    static int Score() { return Game::CounterScores()->Scores(); }
    // An axe through the robot from side to side at the height of its body.
    void HitAcross(Enemy* e) {
        // The lift of 0.4 aims at the body instead of the feet. For a robot at x = 2 the axe flies
        // from x = 0.5 to x = 3.5, with the robot halfway.
        const glm::vec3 p = e->transform()->position() + glm::vec3(0, 0.4f, 0);
        Throw(p + glm::vec3(-1.5f, 0, 0), p + glm::vec3(1.5f, 0, 0));
    }
};

TEST_F(EnemyTest, StopsAtAnObstacleAndWalksOnAfterTheWayClears) {
    platform::GameObject* wall = platform::GameObject::Create("Wall");
    wall->SetLayer(FieldLayout::kObstacleLayer);
    wall->transform().SetPosition({0, 0.5f, 11});
    // A depth of 0.3 around z = 11 puts the face towards the robot at 11.15, the lower bound for
    // where it may stop.
    wall->AddComponent<platform::BoxCollider>()->SetSize({2, 1, 0.3f});
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 13});
    StepSeconds(3);
    EXPECT_EQ(robot->State(), e_State::Idle);
    const float stoppedAt = robot->transform()->position().z;
    EXPECT_GT(stoppedAt, 11.15f);
    EXPECT_LT(stoppedAt, 12.2f);
    StepSeconds(2);
    // Two more seconds on the same spot show that it stands and does not creep forward.
    EXPECT_FLOAT_EQ(robot->transform()->position().z, stoppedAt);
    EXPECT_FALSE(robot->m_lrLaser->enabled());  // nothing to shoot: no barricade, the home far off
    EXPECT_EQ(Game::Home()->HP(), Game::Config()->HomeHP);

    wall->SetActive(false);
    // The robot does not set off the moment the wall goes. It is still idle after 0.45 s and
    // walking after 0.55 s, so the idle period has to end between the two.
    StepSeconds(0.45f);
    EXPECT_EQ(robot->State(), e_State::Idle);
    StepSeconds(0.1f);
    EXPECT_EQ(robot->State(), e_State::Walk);
    StepSeconds(1);
    EXPECT_LT(robot->transform()->position().z, stoppedAt - 1);
}

TEST_F(EnemyTest, ShootsTheHomeFromNearbyAtTheConfiguredRate) {
    const GameConfig& config = *Game::Config();
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 6});
    std::vector<float> shots;
    int beams = 0;
    // Counting inside the event catches the laser at the moment of the shot; a look after the step
    // could come too late.
    Game::Home()->OnUpdateHealth().Add([&] {
        shots.push_back(platform::Time::time());
        beams += robot->m_lrLaser->enabled() ? 1 : 0;
    });
    float stopped = -1;
    const float start = platform::Time::time();
    while (platform::Time::time() - start < 5) {
        Step();
        // Only the first idle frame is kept, with -1 meaning not stopped yet. It is read once per
        // step, so it can be a frame late, which the tolerance of the first shot allows for.
        if (stopped < 0 && robot->State() == e_State::Idle) stopped = platform::Time::time();
    }
    ASSERT_GT(stopped, 0);
    EXPECT_NEAR(glm::distance(robot->transform()->position(), Game::Home()->transform()->position()), 4.5f, 0.05f);
    ASSERT_GE(shots.size(), 3u);
    // The first shot comes a full firing period after the stop, not on arrival.
    EXPECT_NEAR(shots[0] - stopped, 1 / config.RobotFireRate, 0.04f);
    // The gap is a fixed 0.75 s and is not worked out from the config, so this line does not
    // follow a change of RobotFireRate.
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.75f, 0.04f);
    // Each health event must stand for exactly one shot: after three of them the home has lost 3 *
    // RobotDamage.
    EXPECT_EQ(Game::Home()->HP(), config.HomeHP - config.RobotDamage * static_cast<int>(shots.size()));
    EXPECT_EQ(beams, static_cast<int>(shots.size()));
}

TEST_F(EnemyTest, BarricadePlacedOnARobotBlowsItUpWithoutScore) {
    Enemy* robot = Spawn(e_RobotType::SpiderBig, {0, 0, 9});
    // The robot gets a frame of its own first, so the contact comes from placing the barricade and
    // not from spawning inside it.
    Step();
    platform::GameObject* barricade = Game::Barricade()->gameObject();
    // The barricade's own volume comes with its content; a plain one stands in where it is missing.
    if (barricade->GetComponent<platform::BoxCollider>() == nullptr)
        barricade->AddComponent<platform::BoxCollider>()->SetSize({2.6f, 1.5f, 0.4f});
    barricade->transform().SetPosition(robot->transform()->position());
    barricade->SetActive(true);
    StepFrames(3);
    // Gone within three frames, whereas a robot killed by axes stays on the field for about two
    // seconds.
    EXPECT_FALSE(robot->gameObject()->activeSelf());
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(ActiveEffects("ExplosionEnemyEffect"), 1);
}

TEST_F(EnemyTest, ShootsTheBarricadeAheadAndWalksOnWhenItFalls) {
    platform::GameObject* barricade = Game::Barricade()->gameObject();
    if (barricade->GetComponent<platform::BoxCollider>() == nullptr)
        barricade->AddComponent<platform::BoxCollider>()->SetSize({2.6f, 1.5f, 0.4f});
    // The robot starts two units up the field at z = 11 and walks towards lower z, so the
    // barricade stands between it and the home.
    barricade->transform().SetPosition({0, 0, 9});
    barricade->SetActive(true);
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 11});
    std::vector<float> shots;
    Game::Barricade()->OnUpdateHealth().Add([&] { shots.push_back(platform::Time::time()); });
    const float start = platform::Time::time();
    while (barricade->activeSelf() && platform::Time::time() - start < 20) Step();
    // The loop also ends after 20 s, so a robot that never fires fails here and does not hang the
    // test.
    ASSERT_FALSE(barricade->activeSelf()) << "the robot never shot the barricade down";
    ASSERT_FALSE(shots.empty());
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.75f, 0.04f);
    // No step is taken after the barricade falls, so the state is that of the same frame. Behind a
    // plain wall the robot would still be idle for about half a second.
    EXPECT_EQ(robot->State(), e_State::Walk);  // at once, not after the idle period
    EXPECT_TRUE(robot->gameObject()->activeSelf());  // stopped in front: never touched it
    EXPECT_EQ(Game::Home()->HP(), Game::Config()->HomeHP);
}

TEST_F(EnemyTest, TwoAxeHitsKillALittleSpiderWhichScoresOnceAtDeath) {
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 12});
    EXPECT_EQ(robot->HP(), 100);
    int effectsAtHit = 0, scoreAtDeath = -1;
    float died = -1;
    // The effects are counted while the damage is being dealt, and each hit overwrites the number,
    // so it must be checked before the second throw.
    robot->OnUpdateHealth().Add([&] { effectsAtHit = ActiveEffects("HitEnemyEffect"); });
    robot->OnDie().Add([&] {
        died = platform::Time::time();
        // The listener already sees the point, so the score has to be counted before this call and
        // not when the robot is removed.
        scoreAtDeath = Score();
    });
    HitAcross(robot);
    EXPECT_EQ(robot->HP(), 50);
    EXPECT_EQ(effectsAtHit, 2);  // one for the touch, one for the damage
    EXPECT_EQ(Score(), 0);
    HitAcross(robot);
    EXPECT_EQ(robot->State(), e_State::Die);
    EXPECT_EQ(scoreAtDeath, 1);
    // A dying robot can still be reached by damage and by the annihilation; neither may score it a
    // second time.
    robot->Damage(50, {});
    robot->OnAnnigilation();
    EXPECT_EQ(Score(), 1);
    while (robot->gameObject()->activeSelf() && platform::Time::time() - died < 4) Step();
    // If the robot never left, the loop would give up at 4 s and this check would fail.
    EXPECT_NEAR(platform::Time::time() - died, 2.1f, 0.05f);
    EXPECT_EQ(Score(), 1);
}

TEST_F(EnemyTest, AnnihilationKillsInTheOrderOfIdsAndRemovesThemLater) {
    std::vector<Enemy*> robots;
    // Ids 0 to 4 stand at x = -3, -1.5, 0, 1.5 and 3, so the order of deaths can be told by id.
    for (int id = 0; id < 5; ++id) robots.push_back(Spawn(e_RobotType::SpiderLittle, {-3.0f + 1.5f * float(id), 0, 14}, id));
    Step();
    std::vector<float> deaths(5, -1), removals(5, -1);
    // The id is captured by value because the loop variable changes and is gone by the time the
    // robots die.
    for (int id = 0; id < 5; ++id) robots[id]->OnDie().Add([&deaths, id] { deaths[id] = platform::Time::time(); });
    Game::Session()->SetAmountAnnigilation(1);
    const float strike = platform::Time::time();
    Game::EnemySpawner()->OnAnnigilationEventCall();
    // Health drops to zero at the strike even for the last robot, although its death event follows
    // only about 0.3 s later.
    EXPECT_EQ(robots[4]->HP(), 0);
    EXPECT_EQ(ActiveEffects("AnnigilationLightningEffect"), 5);
    while (platform::Time::time() - strike < 3) {
        Step();
        for (int id = 0; id < 5; ++id)
            if (removals[id] < 0 && !robots[id]->gameObject()->activeSelf()) removals[id] = platform::Time::time();
    }
    for (int id = 0; id < 5; ++id) {
        // Both delays grow with the id. Robot 4 dies at 4 * 0.075 = 0.3 s and leaves 2.4 s after
        // that, at 2.7 s, still inside the 3 s watched above.
        EXPECT_NEAR(deaths[id] - strike, 0.075f * float(id), 0.02f) << "robot " << id;
        EXPECT_NEAR(removals[id] - deaths[id], 2 + 0.1f * float(id), 0.04f) << "robot " << id;
    }
    EXPECT_EQ(Score(), 5);
    EXPECT_EQ(Game::Session()->AmountAnnigilation(), 0);
}

TEST_F(EnemyTest, PooledRobotReusedAfterDeathStartsClean) {
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 12});
    // The shield gives the first life something to leave behind: an active shield and a changed
    // speed.
    robot->EnableBlueShield();
    int oldListener = 0;
    robot->OnUpdateHealth().Add([&] { ++oldListener; });
    robot->OnAnnigilation();  // lightning, then death a moment later
    StepSeconds(0.2f);
    ASSERT_EQ(robot->State(), e_State::Die);
    StepSeconds(2.5f);
    ASSERT_FALSE(robot->gameObject()->activeSelf());
    // Taken after the removal, so it holds all that the first life reported and any later call
    // shows up as a difference.
    const int heard = oldListener;

    Enemy* again = Spawn(e_RobotType::SpiderLittle, {2, 0, 12});
    // The checks below prove nothing about reuse if another robot is handed out, so the test stops
    // here in that case.
    ASSERT_EQ(again, robot);  // the pool hands the same robot out again
    EXPECT_EQ(again->State(), e_State::Walk);
    EXPECT_EQ(again->HP(), 100);
    EXPECT_EQ(again->m_shieldsController->ActiveShield(), nullptr);
    EXPECT_FLOAT_EQ(again->MoveSpeed(), Game::Config()->SpeedOfNonShieldRobots);
    EXPECT_TRUE(again->m_boxCollider->enabled());
    EXPECT_FALSE(again->IsInvoking());
    EXPECT_FALSE(again->m_lrLaser->enabled());
    EXPECT_EQ(again->transform()->localScale(), glm::vec3(1));
    again->Damage(10, {});
    EXPECT_EQ(oldListener, heard);  // the last life's listeners are gone
    // A timer left from the last life would have time to fire here; the robot must still be
    // walking and well past its start at z = 12.
    StepSeconds(1);
    EXPECT_EQ(again->State(), e_State::Walk);
    EXPECT_LT(again->transform()->position().z, 11.5f);
    // The one point belongs to the first life, as 10 damage out of 100 does not kill the second.
    EXPECT_EQ(Score(), 1);
}

}  // namespace
}  // namespace Sources
