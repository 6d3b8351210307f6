#pragma once
// A trigger volume that keeps track of the obstacles inside it.

#include <vector>

#include "framework/core/event.h"
#include "platform/core/object.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/script.h"

namespace platform {
class Collider;
}

namespace Sources {

class DetectorObstacle : public platform::Script {
public:
    /// Set in the scene: which layers count as obstacles.
    platform::LayerMask m_obstacleLayer;

    bool IsDetectedObstacle() const { return !m_obstacleColliders.empty(); }
    /// The barricade's volume is forgotten as if it had left: a deactivated volume may not
    /// report leaving before the robots act on its fall.
    void OnDestroyBarricade();
    static bool CheckLayerMaskInLayer(platform::LayerMask mask, int layer) { return mask.Contains(layer); }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Forget(const platform::Collider* collider);

    std::vector<platform::Ref<platform::Collider>> m_obstacleColliders;
    Quorvel::ScopedListener m_onDestroyBarricade;
};

}  // namespace Sources
