#pragma once
// One shield around a robot: a trigger volume that reports an axe touching it. A stable shield
// is never broken by hits; the robot's shields controller decides what a hit does.

#include "framework/core/event.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/script.h"

namespace Sources {

class Shield : public platform::Script {
public:
    // Set in the template.
    /// What counts as an axe.
    platform::LayerMask m_axeLayer;
    /// A stable shield is not broken by hits.
    bool m_stableShield = false;

    /// Raised when an axe touches the shield while hit events are on.
    Quorvel::Event<> OnHitShield;

    bool StableShield() const { return m_stableShield; }
    bool EnableHitEvent() const { return m_enableHitEvent; }
    void SetEnableHitEvent(bool value) { m_enableHitEvent = value; }

    /// True when the layer's bit is set in the mask.
    static bool CheckLayerMaskInLayer(platform::LayerMask mask, int layer) { return mask.Contains(layer); }

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    /// Re-arms the hit events and drops every listener: the next life starts clean.
    void OnDisable() override;

private:
    bool m_enableHitEvent = true;
};

}  // namespace Sources
