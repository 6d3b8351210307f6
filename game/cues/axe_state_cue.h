#pragma once
// Shows the axe's state at the warrior's feet, so the player never wonders whether a throw is
// possible: a warm ring while the axe is in the hand, a dim one while it is away, a ring closing
// in while it comes back, and a flash with a bright ring-out sound the moment it is back.

#include <string>

#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class MeshRenderer;
}

namespace Sources {

class AxeStateCue : public platform::Script {
public:
    enum class State { Ready, Out, Returning };

    // Set in the scene.
    /// Flat on the ground around the feet.
    platform::Ref<platform::MeshRenderer> m_ring;
    /// A second ring: it closes in on the feet while the axe returns and bursts out when it is back.
    platform::Ref<platform::MeshRenderer> m_wave;
    std::string m_readySound = "AxeReady";

    State CurrentState() const { return m_state; }
    /// How many times the axe has come back into the hand since the cue was enabled.
    int ReadyCues() const { return m_readyCues; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    State Observe() const;
    void Show(float dt);

    State m_state = State::Ready;
    float m_flash = 0;
    float m_time = 0;
    int m_readyCues = 0;
};

}  // namespace Sources
