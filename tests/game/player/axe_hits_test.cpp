// The flying axe's box against robot-shaped trigger volumes, through the physics step alone.

#include <gtest/gtest.h>

#include "game/config/game_config.h"
#include "game/hud_model/i_damage_receiver.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "game/scene/field_layout.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

using FieldLayout::kAxeLayer;

// Stands in for a robot's body: takes the axe's damage when the axe enters its volume, unless
// its shield has taken that throw.
class RobotBody : public platform::Script, public IDamageReceiver {
public:
    int hp = 100;
    // One entry per hit, holding the axe's position at contact, so the size tells how many times
    // the axe went in.
    std::vector<glm::vec3> hits;
    // Set by the shield and never cleared here; a test has to reset it before the next throw, or
    // the body goes on ignoring axes.
    bool shieldTookThisThrow = false;

    int HP() const override { return hp; }
    platform::GameObject* OwnerReceiver() override { return gameObject(); }
    // All three events are the same object, which this class never raises; they are here to
    // satisfy the interface.
    Quorvel::Event<>& OnUpdateHealth() override { return events; }
    Quorvel::Event<>& OnDie() override { return events; }
    Quorvel::Event<>& OnRemove() override { return events; }
    void Damage(int value, glm::vec3 at) override {
        hp -= value;
        hits.push_back(at);
    }
    void OnTriggerEnter(platform::Collider& other) override {
        // Other robots and the shield's dome are triggers too, so anything outside the axe's layer
        // is ignored.
        if (other.gameObject()->layer() != kAxeLayer) return;
        if (shieldTookThisThrow) return;
        Damage(Game::Config()->DamageAxe, other.transform()->position());
    }

private:
    Quorvel::Event<> events;
};

// A dome around the body that takes the first axe and breaks.
class Shield : public platform::Script {
public:
    // Must be set before the first contact, because the trigger handler uses it without a check.
    RobotBody* body = nullptr;
    int taken = 0;
    void OnTriggerEnter(platform::Collider& other) override {
        if (other.gameObject()->layer() != kAxeLayer) return;
        ++taken;
        body->shieldTookThisThrow = true;
        // Going inactive takes the dome out of play, so the way back and later throws find only
        // the body.
        gameObject()->SetActive(false);
    }
};

class AxeHitsTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        player = Game::Player();
        ASSERT_TRUE(player);
        playerPosition = player->transform()->position();
    }

    RobotBody* Robot(glm::vec3 at) {
        platform::GameObject* go = platform::GameObject::Create("TestRobot");
        go->SetLayer(FieldLayout::kRobotLayer);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        // Raised by half its height, the box reaches from the ground to 1.2 and 0.4 to each side
        // of the robot's position.
        box->SetCenter({0, 0.6f, 0});
        box->SetSize({0.8f, 1.2f, 0.8f});
        return go->AddComponent<RobotBody>();
    }

    Shield* ShieldOn(RobotBody* body) {
        platform::GameObject* go = platform::GameObject::Create("TestShield");
        go->SetLayer(FieldLayout::kRobotLayer);
        // Parented without keeping its world position, the dome is centred on the robot and not on
        // the world's origin.
        go->transform().SetParent(body->transform(), false);
        auto* sphere = go->AddComponent<platform::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(1.2f);
        auto* shield = go->AddComponent<Shield>();
        shield->body = body;
        return shield;
    }

    // Straight up the field through x = 0 and back; waits for the axe to return.
    void ThrowUpTheMiddle(float length) {
        std::vector<glm::vec3> path;
        for (float z = 0.6f; z <= length; z += 0.05f) path.push_back(playerPosition + glm::vec3(0, 0, z));
        DragOver(path);
        ASSERT_TRUE(player->WasBussy);
        // The limit of 2000 frames turns an axe that never comes back into a failure instead of an
        // endless loop.
        for (int i = 0; i < 2000 && player->WasBussy; ++i) Step();
        ASSERT_FALSE(player->WasBussy);
    }

    std::shared_ptr<Player> player;
    glm::vec3 playerPosition{0.0f};
};

TEST_F(AxeHitsTest, TheSpinningAxeHitsEveryRobotOnItsPathOncePerPass) {
    // The path runs along x = 0. This body spans x from -0.2 to 0.6 and the next one from -0.6 to
    // 0.2, so both are crossed; the third begins at 2.6 and is not.
    RobotBody* near = Robot(playerPosition + glm::vec3(0.2f, 0, 3));
    RobotBody* far = Robot(playerPosition + glm::vec3(-0.2f, 0, 5));
    RobotBody* aside = Robot(playerPosition + glm::vec3(3, 0, 4));
    Step();

    // The far body ends at 5.4, so turning at 7 takes the axe right out of it and the way back
    // counts as a new entry.
    ThrowUpTheMiddle(7);

    // Out and back: each robot on the path is passed through twice.
    const int damage = Game::Config()->DamageAxe;
    EXPECT_EQ(near->hits.size(), 2u);
    EXPECT_EQ(far->hits.size(), 2u);
    EXPECT_EQ(near->hp, 100 - 2 * damage);
    EXPECT_TRUE(aside->hits.empty());
    // The recorded point is the axe's own position, which lies outside the body at first touch,
    // hence a tolerance wider than the body's 0.4.
    for (const glm::vec3& at : near->hits) EXPECT_NEAR(at.z, near->transform()->position().z, 1.3f);
}

TEST_F(AxeHitsTest, AShieldTakesTheFirstAxeBeforeItReachesTheBody) {
    RobotBody* robot = Robot(playerPosition + glm::vec3(0, 0, 4));
    Shield* shield = ShieldOn(robot);
    Step();

    // With the robot at 4, the dome begins at 4 - 1.2 = 2.8 and the body at 3.6, so 3 lies between
    // them.
    ThrowUpTheMiddle(3);  // turns inside the shield, short of the body
    EXPECT_EQ(shield->taken, 1);
    EXPECT_TRUE(robot->hits.empty());

    robot->shieldTookThisThrow = false;
    // The body ends at 4.4, so a throw to 6 passes through it both ways and gives two hits.
    ThrowUpTheMiddle(6);
    EXPECT_EQ(shield->taken, 1) << "a broken shield takes nothing more";
    EXPECT_EQ(robot->hits.size(), 2u);
}

}  // namespace
}  // namespace Sources
