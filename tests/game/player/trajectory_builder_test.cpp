// Aiming through the real event system: mouse drags over the game scene's field.

#include "game/player/trajectory_builder.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "framework/common/scene_object_pool.h"
#include "game/config/game_config.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "game/scene/field_layout.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

// Records the lists that finished drags hand over instead of letting the player throw along them,
// so a test can look at the points and the dots with no axe in flight.
class TrajectoryBuilderTest : public axe_test::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        builder = Game::TrajectoryBuilder();
        player = Game::Player();
        ASSERT_TRUE(builder && player);
        playerPosition = player->transform()->position();
        step = Game::Config()->TrajectoryStepLenght;
        // The builder's list as handed over: the player, who would throw along it and flatten
        // it, listens again only where a test needs a flight.
        builder->OnComplete.Remove(player.get(), &Player::ThrowgAxe);
        // The list arrives by reference and is stored as a copy, so later changes to the builder's
        // own list don't reach the recorded one.
        builder->OnComplete.Add([this](std::vector<glm::vec3>& points) {
            completed.push_back(points);
        });
    }

    // Points from `from` to `to`, `spacing` apart: many finer than a step.
    static std::vector<glm::vec3> Line(glm::vec3 from, glm::vec3 to, float spacing = 0.05f) {
        std::vector<glm::vec3> points;
        // The count is cut down to a whole number of segments and both ends are included: 0.12 at
        // a spacing of 0.05 gives 2 segments and the points 0, 0.06 and 0.12. At least one segment
        // avoids a division by zero when the ends coincide.
        const int n = std::max(1, int(glm::distance(from, to) / spacing));
        for (int i = 0; i <= n; ++i) points.push_back(from + (to - from) * (float(i) / float(n)));
        return points;
    }
    static void Append(std::vector<glm::vec3>& path, const std::vector<glm::vec3>& more) {
        path.insert(path.end(), more.begin(), more.end());
    }

    int ActiveDots() const {
        int n = 0;
        // Pool items stay in the list when switched off, so only active ones count; the null check
        // passes over slots that hold no object.
        for (const auto& item : builder->m_pointsPool.get()->_items)
            if (item.get() && item.get()->activeSelf()) ++n;
        return n;
    }

    // Every accepted point is on the ground, not behind the player, and a step from the last.
    void ExpectWellFormed(const std::vector<glm::vec3>& points) {
        // Stops here on an empty list, because front() needs an element. The loop below starts at
        // 1: point 0 is the player's own position and has no predecessor to be a step away from.
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.front(), playerPosition);
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].y, 0.0f, 1e-3f) << "point " << i;
            EXPECT_GE(points[i].z, playerPosition.z) << "point " << i;
            EXPECT_GE(glm::distance(points[i], points[i - 1]), step) << "point " << i;
        }
    }

    std::shared_ptr<TrajectoryBuilder> builder;
    std::shared_ptr<Player> player;
    glm::vec3 playerPosition{0.0f};
    float step = 0;
    // One entry per completed drag, in order.
    std::vector<std::vector<glm::vec3>> completed;
};

TEST_F(TrajectoryBuilderTest, ADragLaysGroundPointsAStepApartUnderTheFinger) {
    std::vector<glm::vec3> path;
    // 161 places from 0.6 to 8.6 ahead of the player, swinging 1.5 to either side in a little over
    // one full wave.
    for (int i = 0; i <= 160; ++i) {
        const float z = playerPosition.z + 0.6f + 0.05f * float(i);
        path.push_back({1.5f * std::sin(float(i) * 0.05f), 0, z});
    }
    // The finger stays down, because the dots must be counted and their places copied before the
    // release clears them.
    DragOver(path, false);
    const int dotsWhileDragging = ActiveDots();
    std::vector<glm::vec2> dots;
    // The dots live in screen space, so they are kept as 2D positions and compared with ScreenOf
    // of the ground points further down.
    for (const auto& item : builder->m_pointsPool.get()->_items)
        if (item.get() && item.get()->activeSelf()) dots.emplace_back(item.get()->transform().position());
    host->MouseUp(ScreenOf(path.back()));
    Step();

    ASSERT_EQ(completed.size(), 1u);
    const std::vector<glm::vec3>& points = completed[0];
    ExpectWellFormed(points);
    // The path is 8 units long: about one point a step, a few lost to the drag threshold.
    EXPECT_GT(points.size(), 30u);
    // The list opens with the player's position, which gets no dot, hence one less.
    EXPECT_EQ(dotsWhileDragging, int(points.size()) - 1) << "one dot per ground point";
    EXPECT_EQ(ActiveDots(), 0) << "the dots go when the finger lifts";
    // Each point lies on the dragged line.
    for (std::size_t i = 1; i < points.size(); ++i) {
        float nearest = 1e9f;
        for (const glm::vec3& p : path) nearest = std::min(nearest, glm::distance(p, points[i]));
        // Neighbouring places on the path are at most about 0.09 apart (0.05 forward, up to 0.075
        // sideways), so a point on the line is within about 0.045 of one of them.
        EXPECT_LT(nearest, 0.05f) << "point " << i;
    }
    // The end of the drag is dropped when it is less than a step from the last accepted point, so
    // the list may stop that much short.
    EXPECT_LT(glm::distance(points.back(), path.back()), step + 0.05f);
    // Each dot was laid under the finger in the frame the point was taken: none lags behind.
    for (std::size_t i = 1; i < points.size(); ++i) {
        float nearest = 1e9f;
        for (const glm::vec2& d : dots) nearest = std::min(nearest, glm::distance(d, ScreenOf(points[i])));
        EXPECT_LT(nearest, 1.0f) << "point " << i;
    }
}

TEST_F(TrajectoryBuilderTest, PointsBehindThePlayerAndOffTheGroundAreSkippedAndTheDragGoesOn) {
    // Moved back and tilted up, the top of the picture shows the sky over the whole field.
    platform::Camera* camera = platform::Camera::main();
    camera->transform()->SetPosition({0, 15, -9.5f});
    camera->transform()->SetEulerAngles({20, 0, 0});
    const glm::vec2 sky(540, 1900);
    platform::RaycastHit hit;
    ASSERT_FALSE(platform::Physics::Raycast(camera->ScreenPointToRay({sky.x, sky.y, 0}), hit, 100.0f,
                                            1 << FieldLayout::kGroundLayer))
        << "the test needs a screen point off the ground";

    const glm::vec3 ahead = playerPosition + glm::vec3(0, 0, 2);
    std::vector<glm::vec3> path = Line(ahead, ahead + glm::vec3(0, 0, 1));
    Append(path, Line(path.back(), playerPosition + glm::vec3(-1.5f, 0, -1.5f)));  // behind the player
    std::vector<glm::vec2> screen;
    for (const glm::vec3& p : path) screen.push_back(ScreenOf(p));
    for (int i = 0; i < 5; ++i) screen.push_back(sky + glm::vec2(20.0f * float(i), 0));  // off the ground
    const glm::vec3 back = playerPosition + glm::vec3(1, 0, 1.5f);
    for (const glm::vec3& p : Line(back, back + glm::vec3(0, 0, 1))) screen.push_back(ScreenOf(p));
    DragThrough(screen);

    ASSERT_EQ(completed.size(), 1u);
    const std::vector<glm::vec3>& points = completed[0];
    ExpectWellFormed(points);
    int beforeTurn = 0, afterReturn = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_NE(points[i], glm::vec3(0.0f)) << "the world's origin lies behind the player";
        if (points[i].x > 0.5f) ++afterReturn;
        else if (points[i].z > ahead.z - 0.01f) ++beforeTurn;
    }
    EXPECT_GT(beforeTurn, 3);
    EXPECT_GT(afterReturn, 3) << "the drag goes on once the finger is back on the field";
}

TEST_F(TrajectoryBuilderTest, MovesWithinAStepAddNothingAndLayNoDot) {
    const glm::vec3 target = playerPosition + glm::vec3(0, 0, 1.0f);
    // Press away from the target so the threshold is passed on the first move onto it.
    std::vector<glm::vec3> path = {target + glm::vec3(0, 0, 0.6f), target};
    // These moves circle the target at 0.6 of a step. Each is about 0.58 of a step from the one
    // before, over six steps of travel in all, yet none is a full step from the accepted point.
    // Distance is therefore measured from that point, not summed along the drag.
    for (int i = 0; i < 12; ++i) path.push_back(target + glm::vec3(0.6f * step * std::sin(float(i)), 0, 0.6f * step * std::cos(float(i))));
    DragOver(path, false);
    EXPECT_EQ(ActiveDots(), 1);
    host->MouseUp(ScreenOf(path.back()));
    Step();
    ASSERT_EQ(completed.size(), 1u);
    // The player's position and the target; the press itself, 0.6 beyond the target, adds no
    // point.
    ASSERT_EQ(completed[0].size(), 2u);
    EXPECT_LT(glm::distance(completed[0][1], target), 0.05f);
}

TEST_F(TrajectoryBuilderTest, ADragThatNeverCountsStillCompletesWithThePlayersPosition) {
    const glm::vec3 behind = playerPosition + glm::vec3(0, 0, -1.0f);
    // The whole drag runs from 1 to 2 behind the player, so no place on it can be accepted.
    DragOver(Line(behind, behind + glm::vec3(2, 0, -1)));
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], std::vector<glm::vec3>{playerPosition});
    EXPECT_EQ(ActiveDots(), 0);
}

TEST_F(TrajectoryBuilderTest, ADragBegunDuringAFlightIsIgnoredEvenAfterTheAxeIsBack) {
    // Puts back the subscription that SetUp removed, so that the first drag really starts a
    // flight.
    builder->OnComplete.Add(player.get(), &Player::ThrowgAxe);
    const glm::vec3 ahead = playerPosition + glm::vec3(0, 0, 1);
    DragOver(Line(ahead, ahead + glm::vec3(0, 0, 0.6f)));
    ASSERT_EQ(completed.size(), 1u);
    ASSERT_TRUE(player->WasBussy);

    const glm::vec3 second = playerPosition + glm::vec3(-1, 0, 2);
    std::vector<glm::vec3> path = Line(second, second + glm::vec3(2, 0, 3));
    // Only the first five places are dragged while the axe is out, and the finger stays down so
    // that the same drag outlasts the flight.
    DragOver({path.begin(), path.begin() + 5}, false);
    for (int i = 0; i < 600 && player->WasBussy; ++i) Step();
    ASSERT_FALSE(player->WasBussy) << "the flight should have ended";
    // The 68 places left cover more than 3 units, plenty for new points if the drag were picked up
    // again once the player is free.
    for (std::size_t i = 5; i < path.size(); ++i) {
        host->MouseMove(ScreenOf(path[i]));
        Step();
    }
    host->MouseUp(ScreenOf(path.back()));
    Step();
    // Still only the first drag's list: releasing an ignored drag does not complete it, not even
    // with the player's position alone.
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(ActiveDots(), 0);
}

}  // namespace
}  // namespace Sources
