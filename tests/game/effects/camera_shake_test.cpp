/*
 * Measures the main camera's position frame by frame to check the shake: a kick must move it
 * visibly and then return it exactly, and aiming must suppress it.
 */
#include "game/effects/camera_shake.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

class CameraShakeTest : public axe_test::RoundTest {
protected:
    glm::vec3 CameraAt() { return platform::Camera::main()->transform()->position(); }
};

TEST_F(CameraShakeTest, AKickMovesTheViewThenSettlesBackExactly) {
    Step();
    const glm::vec3 rest = CameraAt();
    CameraShake::Add(0.8f);
    // The largest offset over ten frames is kept, because a shake may pass close to the rest
    // position in any single frame.
    float furthest = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        furthest = std::max(furthest, glm::length(CameraAt() - rest));
    }
    EXPECT_GT(furthest, 0.05f);
    StepSeconds(1.0f);
    // Exact equality, so that repeated shakes cannot add up to a drift.
    EXPECT_EQ(CameraAt(), rest);
}

TEST_F(CameraShakeTest, HoldsStillWhileThePlayerAims) {
    Step();
    const glm::vec3 rest = CameraAt();
    DragOver({{0, 0, 6}, {0, 0, 8}, {0, 0, 10}}, false);  // finger still down
    CameraShake::Add(1.0f);
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_EQ(CameraAt(), rest);
    }
}

}  // namespace
}  // namespace Sources
