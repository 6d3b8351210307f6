// Placing the barricade from the stock, and shooting it down, on the game scene.

#include "game/defences/barricade.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/config/game_config.h"
#include "game/defences/barricade_spawner.h"
#include "game/defences/detector_obstacle.h"
#include "game/round/game.h"
#include "game/scene/field_layout.h"
#include "game/session/session.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

// Works on the objects the game scene already holds. The spawner places the barricade, the session
// pays for it and the barricade reports its own fall, so the tests act on one and read the result
// from the others.
class BarricadeTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        spawner = Game::BarricadeSpawner();
        barricade = Game::Barricade();
        session = Game::Session();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(spawner && barricade && session);
        stockChanges = 0;
        // Counts changes whoever makes them, so a test that sets the stock itself zeroes the
        // counter afterwards.
        session->OnChangeAmountBarricade.Add([this](int) { ++stockChanges; });
    }
    bool Standing() const { return barricade->gameObject()->activeSelf(); }
    // Division rounded up: 350 hit points and shots of 50 give 399 / 50 = 7, and 360 would give
    // 409 / 50 = 8. RobotDamage must not be 0.
    int Shots() const {
        const int hp = Game::Config()->BarricadeHP, damage = Game::Config()->RobotDamage;
        return (hp + damage - 1) / damage;
    }

    std::shared_ptr<BarricadeSpawner> spawner;
    std::shared_ptr<Barricade> barricade;
    std::shared_ptr<Session> session;
    int stockChanges = 0;
};

TEST_F(BarricadeTest, APlacementTakesOneFromTheStockAndAnEmptyStockPlacesNothing) {
    session->SetAmountBarricade(1);
    stockChanges = 0;
    ASSERT_FALSE(Standing());

    spawner->SpawnBarricade();
    ASSERT_TRUE(Standing());
    EXPECT_EQ(session->AmountBarricade(), 0);
    EXPECT_EQ(stockChanges, 1);
    EXPECT_EQ(barricade->HP(), Game::Config()->BarricadeHP);
    // Which spawn point is chosen is left open; the barricade just has to stand on one of them.
    bool onAPoint = false;
    for (const auto& point : spawner->m_spawnPoints)
        onAPoint |= glm::distance(point.get()->position(), barricade->transform()->position()) < 1e-4f;
    EXPECT_TRUE(onAPoint);

    // Standing: a second one is refused even with stock to pay for it.
    session->SetAmountBarricade(3);
    stockChanges = 0;
    spawner->SpawnBarricade();
    EXPECT_EQ(session->AmountBarricade(), 3);

    // Gone, and the stock empty: nothing changes.
    barricade->Damage(barricade->HP(), {});
    session->SetAmountBarricade(0);
    stockChanges = 0;
    spawner->SpawnBarricade();
    EXPECT_FALSE(Standing());
    EXPECT_EQ(session->AmountBarricade(), 0);
    EXPECT_EQ(stockChanges, 0);
}

TEST_F(BarricadeTest, TheConfiguredShotsBringItDownAndRobotsHearItInTheSameFrame) {
    session->SetAmountBarricade(1);
    spawner->SpawnBarricade();
    // An obstacle probe where a blocked robot would stand, in front of the barricade.
    platform::GameObject* probe = platform::GameObject::Create("Probe");
    probe->transform().SetPosition(barricade->transform()->position() + glm::vec3(0, 0.5f, 0.6f));
    auto* trigger = probe->AddComponent<platform::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1, 1, 1});
    auto* detector = probe->AddComponent<DetectorObstacle>();
    // The field is a bit mask while the constant is a layer index, hence the shift.
    detector->m_obstacleLayer = 1 << FieldLayout::kBarricadeLayer;
    // The physics needs frames to report the overlap. Without a detection first, the later checks
    // that it is gone would prove nothing.
    StepFrames(3);
    ASSERT_TRUE(detector->IsDetectedObstacle());

    int destroyed = 0;
    // Both start as true, so a false in detectedWhenHeard can come only from the handler.
    // standingWhenHeard proves something only together with the count of 1.
    bool standingWhenHeard = true, detectedWhenHeard = true;
    barricade->OnDestroyBarricade().Add([&] {
        ++destroyed;
        standingWhenHeard = Standing();
        detectedWhenHeard = detector->IsDetectedObstacle();
    });
    ASSERT_EQ(Shots(), 7) << "the shipped balance: 350 hit points, shots of 50";
    // Six shots take 300 of the 350 hit points, so one more shot is exactly enough.
    for (int i = 0; i < Shots() - 1; ++i) barricade->Damage(Game::Config()->RobotDamage, {});
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(Standing());

    barricade->Damage(Game::Config()->RobotDamage, {});
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(standingWhenHeard) << "robots are told before it vanishes";
    EXPECT_FALSE(detectedWhenHeard) << "the detector forgets it before the others hear";
    EXPECT_FALSE(Standing());
    // No frame has been stepped since the last shot, so the detector must react to the fall itself
    // and not to a later physics update.
    EXPECT_FALSE(detector->IsDetectedObstacle());
}

TEST_F(BarricadeTest, EachPlacementSpringsUpFromTheGround) {
    platform::Transform* model = barricade->transform()->Find("BarricadeModel");
    ASSERT_NE(model, nullptr);
    session->SetAmountBarricade(2);
    // The second round matters most: the first leaves the model at full height, and the next
    // placement must start low again. The damage at the end clears the field, as a standing
    // barricade would make the spawner refuse.
    for (int placement = 0; placement < 2; ++placement) {
        spawner->SpawnBarricade();
        Step();
        EXPECT_LT(model->localScale().y, 0.5f) << "placement " << placement;
        StepSeconds(0.6f);
        EXPECT_NEAR(model->localScale().y, 1.0f, 1e-3f) << "placement " << placement;
        barricade->Damage(barricade->HP(), {});
    }
}

}  // namespace
}  // namespace Sources
