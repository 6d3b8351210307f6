#pragma once
// A short shake of the main camera for explosions and hits on the home: it moves the view, never
// the field, and it holds still while the player is aiming so a drag lands where it is drawn.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/script.h"

namespace Sources {

class CameraShake : public platform::Script {
public:
    /// Largest offset in world units and largest tilt in degrees, at full trauma.
    float maxOffset = 0.35f;
    float maxTilt = 1.2f;
    /// Trauma lost per second of game time.
    float decay = 1.6f;

    /// Adds trauma (0..1) to the main camera's shake; bigger events add more. Nothing without one.
    static void Add(float trauma);
    float trauma() const { return _trauma; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1, 0, 0, 0};
    float _trauma = 0.0f;
    float _time = 0.0f;
    bool _rested = false;
    bool _shaking = false;
};

}  // namespace Sources
