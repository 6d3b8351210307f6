#pragma once
// The one axe: held (following the hand) or flying (spinning along the path, its box hitting
// robots).

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class BoxCollider;
class GameObject;
}  // namespace platform

namespace Sources {

class AxeRotation;
class TrajectoryMover;
class TransfromCopy;

class Axe : public platform::Script {
public:
    // Set in the scene.
    /// Carries the flying axe; its object sits at local zero while held.
    platform::Ref<TrajectoryMover> m_trajectoryMover;
    /// Shown only in flight.
    platform::Ref<platform::GameObject> m_axeGologramm;
    platform::Ref<TransfromCopy> m_transfromCopy;
    platform::Ref<AxeRotation> m_axeRotation;
    /// On only in flight: robots notice it entering their volumes.
    platform::Ref<platform::BoxCollider> m_boxCollider;
    platform::Transform* m_cachedTransform = nullptr;

    /// Back to held: collider, spin and flight off, hologram hidden, following the hand.
    void ResetAxe();
    /// Flies from the first point through every other one and back to where it is now; the
    /// list is consumed in place. `onComplete` runs when the last point is reached.
    void StartFLy(std::vector<glm::vec3>& trajectory, std::function<void()> onComplete);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Sources
