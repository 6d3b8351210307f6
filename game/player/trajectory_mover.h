#pragma once
// Moves its object along a list of points at the axe's speed and flight height, one frame tick
// at a time, consuming the list from the front; calls back at the last point.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/tick_interfaces.h"
#include "platform/scene/script.h"

namespace Sources {

class TrajectoryMover : public platform::Script, public Quorvel::ITick {
public:
    platform::Transform* m_cachedTransform = nullptr;

    /// Flies through `trajectoryPoints` (kept, not copied: the caller's list is consumed; it
    /// must outlive the flight). Null or empty: placed nowhere, nothing ticks. An empty
    /// callback does nothing.
    void Play(std::vector<glm::vec3>* trajectoryPoints, std::function<void()> onComplete);
    /// Stops where it is, without the callback.
    void Stop();
    /// Every point at the configured flight height, x and z kept.
    void SetConstraintHeightForTrajectory();
    void OnTick(float dt) override;

    bool IsPlaying() const { return m_playing; }
    /// Points still to visit; 1 on the way back to the hand.
    std::size_t PointsLeft() const { return m_trajectoryPoints->size(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ReachPoint();
    /// Off the scheduler, then the callback.
    void Finish();

    std::vector<glm::vec3> m_emptyPoints;
    std::vector<glm::vec3>* m_trajectoryPoints = &m_emptyPoints;
    std::function<void()> m_onComplete = [] {};
    bool m_playing = false;
};

}  // namespace Sources
