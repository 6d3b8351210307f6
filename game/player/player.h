#pragma once
// The thrower: takes the drawn path and sends its one axe along it; busy until the axe is back.

#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/event.h"
#include "game/round/registered_script.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
}

namespace Sources {

class Axe;

class Player : public RegisteredScript {
public:
    // Set in the scene.
    platform::Ref<platform::Animator> m_animator;
    platform::Ref<Sources::Axe> m_axe;

    /// True from the throw until the axe is back in the hand.
    bool WasBussy = false;
    Sources::Axe* Axe() const;

    /// The throw animation and the flight along the points, both at once; ignored while busy.
    void ThrowgAxe(std::vector<glm::vec3>& trajectoryPoints);
    /// Ends any throw at once: the axe back in the hand, ready to throw.
    void ResetPlayer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Quorvel::ScopedListener m_onComplete;
};

}  // namespace Sources
