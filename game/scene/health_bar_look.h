#pragma once
// How a health bar reads: its fill goes from green through yellow to red as its owner weakens,
// and the home's bar is drawn twice as large and brighter, since losing it ends the round.

#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class Image;
class Transform;
}  // namespace platform

namespace Sources {

class UIHealthBar;

class HealthBarLook : public platform::Script {
public:
    // Set in the scene.
    platform::Ref<UIHealthBar> m_bar;
    platform::Ref<platform::Transform> m_canvas;
    platform::Ref<platform::Image> m_fill;
    float m_homeScale = 2.0f;

    bool ShowsHome() const { return m_home; }

protected:
    void LateUpdate() override;

private:
    // The owner the home was last looked up for: bars are handed from robot to robot, rarely.
    const void* m_lookedUpFor = nullptr;
    bool m_home = false;
    bool m_scaled = false;
};

}  // namespace Sources
