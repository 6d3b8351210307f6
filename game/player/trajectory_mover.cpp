#include "game/player/trajectory_mover.h"

#include <glm/geometric.hpp>

#include "framework/core/game_ticks.h"
#include "game/config/game_config.h"
#include "game/round/game.h"
#include "platform/scene/transform.h"

namespace Sources {

namespace {
constexpr float kReachDistance = 0.1f;
}

void TrajectoryMover::Awake() {
    if (m_cachedTransform == nullptr) m_cachedTransform = transform();
}

void TrajectoryMover::OnDisable() { Stop(); }

void TrajectoryMover::Play(std::vector<glm::vec3>* trajectoryPoints, std::function<void()> onComplete) {
    m_trajectoryPoints = trajectoryPoints != nullptr ? trajectoryPoints : &m_emptyPoints;
    m_onComplete = onComplete ? std::move(onComplete) : [] {};
    SetConstraintHeightForTrajectory();
    if (m_trajectoryPoints->empty()) return;
    m_cachedTransform->SetPosition(m_trajectoryPoints->front());
    if (auto ticks = Game::Ticks()) {
        ticks->Add(this);
        m_playing = true;
    }
}

void TrajectoryMover::Stop() {
    if (auto ticks = Game::Ticks()) ticks->Remove(this);
    m_playing = false;
}

void TrajectoryMover::SetConstraintHeightForTrajectory() {
    const float height = Balance().HeightTrajectory;
    for (glm::vec3& p : *m_trajectoryPoints) p.y = height;
}

void TrajectoryMover::OnTick(float dt) {
    // The owner cleared the list under the flight (the aiming reset): the path is over, and
    // whoever waits for its end must hear of it, or the thrower would stay busy for good.
    if (m_trajectoryPoints->empty()) {
        Finish();
        return;
    }
    const glm::vec3 position = m_cachedTransform->position();
    const glm::vec3 target = m_trajectoryPoints->front();
    const glm::vec3 toTarget = target - position;
    const float distance = glm::length(toTarget);
    if (distance < kReachDistance) {
        ReachPoint();
        return;
    }
    const float step = Balance().MoveSpeedAxe * dt;
    // Nothing to write with the clock stopped: a write would only round the pose off.
    if (step <= 0.0f) return;
    m_cachedTransform->SetPosition(step >= distance ? target : position + toTarget * (step / distance));
}

void TrajectoryMover::ReachPoint() {
    std::vector<glm::vec3>& points = *m_trajectoryPoints;
    if (points.size() > 1) {
        points.erase(points.begin());
        return;
    }
    points.clear();
    Finish();
}

void TrajectoryMover::Finish() {
    Stop();
    // Moved out first: the callback may start a new flight that sets another one.
    std::function<void()> done = std::move(m_onComplete);
    m_onComplete = [] {};
    done();
}

}  // namespace Sources
