// The throw and the axe's flight on the game scene, started by real drags.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "framework/core/application_events.h"
#include "framework/services/data_options.h"
#include "game/config/game_config.h"
#include "game/player/axe.h"
#include "game/player/axe_rotation.h"
#include "game/player/player.h"
#include "game/player/trajectory_builder.h"
#include "game/player/trajectory_mover.h"
#include "game/player/transfrom_copy.h"
#include "game/round/game.h"
#include "game/scene/field_layout.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

class AxeFlightTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        player = Game::Player();
        ASSERT_TRUE(player && player->Axe());
        axe = player->Axe();
        // The raw pointers here refer to components held by the axe, so they are good only as long
        // as the player's axe exists.
        mover = axe->m_trajectoryMover.get();
        playerPosition = player->transform()->position();
        config = Game::Config();
        // Listens after the player: the path as flown, the throw point appended.
        Game::TrajectoryBuilder()->OnComplete.Add([this](std::vector<glm::vec3>& points) { flown = points; });
    }

    // A drag forward and to the side; returns after the release frame.
    void Throw(std::vector<glm::vec3> groundPath) { DragOver(groundPath); }
    // Builds 61 points, with z rising steadily from 0.6 to 3.6 in front of the player. The
    // sideways offset swings between 0 and 1.2 every 20 points: 0.6 at point 10, 1.2 at 20, 0.6 at
    // 30 and back to 0 at 40.
    std::vector<glm::vec3> Zigzag() const {
        std::vector<glm::vec3> path;
        for (int i = 0; i <= 60; ++i)
            path.push_back(playerPosition + glm::vec3((i / 20) % 2 == 0 ? 0.06f * float(i % 20) : 1.2f - 0.06f * float(i % 20), 0,
                                                      0.6f + 0.05f * float(i)));
        return path;
    }

    // The complete state of an axe at rest. Collider, spin and glow are off, the copying of the
    // hand is on again, and the mover is back at its parent's origin. Each way a flight can end is
    // checked against it.
    void ExpectHeld() {
        EXPECT_FALSE(player->WasBussy);
        EXPECT_FALSE(axe->m_boxCollider.get()->enabled());
        EXPECT_FALSE(axe->m_axeRotation.get()->enabled());
        EXPECT_FALSE(axe->m_axeGologramm.get()->activeSelf());
        EXPECT_TRUE(axe->m_transfromCopy.get()->enabled());
        EXPECT_FALSE(mover->IsPlaying());
        EXPECT_EQ(mover->transform()->localPosition(), glm::vec3(0.0f));
    }

    std::shared_ptr<Player> player;
    Axe* axe = nullptr;
    TrajectoryMover* mover = nullptr;
    glm::vec3 playerPosition{0.0f};
    std::shared_ptr<GameConfig> config;
    std::vector<glm::vec3> flown;
};

TEST_F(AxeFlightTest, TheThrowStartsOnReleaseVisitsEveryPointAndReturnsToTheHand) {
    Throw(Zigzag());
    // The axe stays where the hand let it go; that is where it comes back to.
    const glm::vec3 hand = axe->transform()->position();

    // The release frame itself: busy, spinning, glowing, its box on, the throw animation started.
    ASSERT_TRUE(player->WasBussy);
    EXPECT_TRUE(axe->m_boxCollider.get()->enabled());
    EXPECT_TRUE(axe->m_axeRotation.get()->enabled());
    EXPECT_TRUE(axe->m_axeGologramm.get()->activeSelf());
    EXPECT_TRUE(player->m_animator.get()->IsInState("Throw"));
    // Makes sure there is a real path to follow, so that the checks on its points below mean
    // something.
    ASSERT_GT(flown.size(), 8u);
    // The last point is the hand. Only x and z are compared, because the flight keeps to a height
    // of its own.
    EXPECT_NEAR(flown.back().x, hand.x, 1e-4f);
    EXPECT_NEAR(flown.back().z, hand.z, 1e-4f);

    std::vector<glm::vec3> track{mover->transform()->position()};
    // The limit of 1200 frames turns a flight that does not end into a failure instead of a hang.
    for (int i = 0; i < 1200 && player->WasBussy; ++i) {
        Step();
        // The frame that ends the flight is left out: by then the mover is back in the hand, which
        // would break the checks on height and step length.
        if (player->WasBussy) track.push_back(mover->transform()->position());
    }
    ExpectHeld();
    for (const glm::vec3& p : track) ASSERT_NEAR(p.y, config->HeightTrajectory, 1e-4f);
    // Every point, in order, passed within the reach distance; no frame moves further than the speed allows.
    std::size_t at = 0;
    // The position in the track is not reset between points, so they must be reached in the order
    // of the path. Neighbouring points may share a frame when both lie within 0.1 of it.
    for (std::size_t k = 0; k < flown.size(); ++k) {
        const glm::vec3 target(flown[k].x, config->HeightTrajectory, flown[k].z);
        while (at < track.size() && glm::distance(track[at], target) >= 0.1f) ++at;
        ASSERT_LT(at, track.size()) << "point " << k << " of " << flown.size() << " never reached";
    }
    for (std::size_t i = 1; i < track.size(); ++i)
        ASSERT_LE(glm::distance(track[i], track[i - 1]), config->MoveSpeedAxe * kFrame + 1e-4f);
}

// The field is laid out for the axe's speed: a flick from the warrior to the far spawn row, as
// a finger draws it in a third of a second, is back in the hand within three seconds.
TEST_F(AxeFlightTest, AThrowToTheFarSpawnRowIsBackWithinThreeSeconds) {
    const glm::vec3 farEnd = FieldLayout::SpawnPoint(0);
    ASSERT_GT(farEnd.z - playerPosition.z, 6.0f) << "the far end lies up the field";
    std::vector<glm::vec3> flick;
    for (int i = 1; i <= 20; ++i) flick.push_back(glm::mix(playerPosition, farEnd, float(i) / 20.0f));
    Throw(flick);
    ASSERT_TRUE(player->WasBussy);
    ASSERT_GT(flown.size(), 15u);
    EXPECT_GT(flown[flown.size() - 2].z, farEnd.z - 0.5f) << "the path reaches the far row";

    int frames = 0;
    while (player->WasBussy && frames < 600) {
        Step();
        ++frames;
    }
    ExpectHeld();
    EXPECT_LE(float(frames) * kFrame, 3.0f);
}

TEST_F(AxeFlightTest, AThrowWithoutGroundPointsGoesToThePlayerAndBack) {
    // The whole drag runs one unit behind the player, where it yields no point for the path.
    const glm::vec3 behind = playerPosition + glm::vec3(0, 0, -1);
    Throw({behind, behind + glm::vec3(1, 0, 0), behind + glm::vec3(2, 0, 0)});
    // What remains is the player's own position and the hand.
    ASSERT_EQ(flown.size(), 2u);
    // The mover already stands over the player, at flight height, when the release frame is over.
    EXPECT_NEAR(glm::distance(mover->transform()->position(), glm::vec3(playerPosition.x, config->HeightTrajectory, playerPosition.z)),
                0.0f, 1e-4f);
    StepFrames(120);
    ExpectHeld();
}

TEST_F(AxeFlightTest, ResetMidFlightSnapsTheAxeBackWithoutCompleting) {
    Throw(Zigzag());
    StepFrames(20);
    ASSERT_TRUE(player->WasBussy);
    player->ResetPlayer();
    ExpectHeld();
    // Taken before more frames pass, to compare with where the axe is afterwards.
    const glm::vec3 held = mover->transform()->position();
    StepFrames(30);
    // The local position must stay exactly zero, while the world position below may drift a little
    // with the moving hand.
    EXPECT_EQ(mover->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(mover->transform()->position(), held), 0.0f, 0.05f) << "it follows the hand, nothing else";
    // Ready again: the next drag throws.
    Throw(Zigzag());
    EXPECT_TRUE(player->WasBussy);
}

TEST_F(AxeFlightTest, AnAimingResetUnderTheFlightEndsItAndFreesThePlayer) {
    Throw(Zigzag());
    StepFrames(10);
    ASSERT_TRUE(player->WasBussy);
    // Re-enabling the builder clears the very list the axe is flying along.
    auto builder = Game::TrajectoryBuilder();
    builder->SetEnabled(false);
    builder->SetEnabled(true);
    // A single frame is enough for the flight to notice that its points are gone and to end.
    Step();
    ExpectHeld();
}

TEST_F(AxeFlightTest, AStoppedClockHoldsTheAxeItsSpinAndItsWhoosh) {
    Throw(Zigzag());
    StepFrames(10);
    AxeRotation* spin = axe->m_axeRotation.get();
    // With the clock at 0 frames still run but no game time passes, so the comparisons after 30
    // frames can demand exact equality.
    platform::Time::SetTimeScale(0);
    const glm::vec3 position = mover->transform()->position();
    const glm::quat rotation = spin->transform()->rotation();
    const float timer = spin->RepeatSoundTimer();
    StepFrames(30);
    EXPECT_EQ(mover->transform()->position(), position);
    EXPECT_EQ(spin->transform()->rotation(), rotation);
    EXPECT_EQ(spin->RepeatSoundTimer(), timer);
    // The checks above do not stop the test when they fail, so the clock is set running again in
    // either case.
    platform::Time::SetTimeScale(1);
    Step();
    // One running frame has to change position and rotation, which shows that the flight was held
    // and not ended.
    EXPECT_NE(mover->transform()->position(), position);
    EXPECT_NE(spin->transform()->rotation(), rotation);
}

TEST_F(AxeFlightTest, SoundOptionsReachTheWhooshDuringAFlight) {
    Throw(Zigzag());
    platform::AudioSource* source = axe->m_axeRotation.get()->m_as.get();
    auto options = Game::Options();
    options->SetSoundMute(true);
    options->SetSoundVolume(0.5f);
    // Fired once both options are set, so the listeners get the mute and the volume together.
    Game::Application().FireOnChangeOptions(*options);
    Step();
    EXPECT_TRUE(source->mute());
    // The player's volume scales the configured one: at 0.5 the whoosh plays at half of
    // VolumeSoundAxe.
    EXPECT_FLOAT_EQ(source->volume(), 0.5f * config->VolumeSoundAxe);
}

}  // namespace
}  // namespace Sources
