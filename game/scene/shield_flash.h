#pragma once
// Makes a shield dome flash and swell for a moment when an axe touches it.

#include "platform/physics/layer_mask.h"
#include "platform/scene/script.h"

namespace platform {
class MeshRenderer;
}

namespace Sources {

class ShieldFlash : public platform::Script {
public:
    platform::LayerMask m_axeLayer;
    platform::Ref<platform::MeshRenderer> m_dome;

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show(float flash);
    float m_flash = 0;
};

}  // namespace Sources
