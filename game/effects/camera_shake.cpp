/*
 * Shakes the main camera around the rest pose taken in Start. Add raises the trauma value;
 * LateUpdate turns it into an offset and a tilt, lets it decay, and puts the rest pose back once
 * when it runs out or aiming begins.
 */
#include "game/effects/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "game/player/trajectory_builder.h"
#include "game/round/game.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Sources {
namespace {

// Smooth pseudo-noise in -1..1: a few unrelated sines, so the shake never repeats visibly.
float Wobble(float t, float seed) {
    // The weights 0.5, 0.3 and 0.2 add up to 1, which keeps the result within -1 and 1.
    return 0.5f * std::sin(t * 37.0f + seed) + 0.3f * std::sin(t * 61.0f + seed * 2.3f) + 0.2f * std::sin(t * 89.0f + seed * 4.1f);
}

}  // namespace

void CameraShake::Add(float trauma) {
    platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) return;
    auto* shake = camera->GetComponent<CameraShake>();
    if (shake == nullptr) return;
    shake->_trauma = std::clamp(shake->_trauma + trauma, 0.0f, 1.0f);
}

void CameraShake::Start() {
    _restPosition = transform()->localPosition();
    _restRotation = transform()->localRotation();
    _rested = true;
}

void CameraShake::LateUpdate() {
    if (!_rested) return;
    const float dt = platform::Time::deltaTime();
    auto builder = Game::TrajectoryBuilder();
    const bool aiming = builder && builder->IsBeginDrag();
    if (aiming) _trauma = 0.0f;
    if (_trauma <= 0.0f) {
        // Only once at rest: a pose written every frame would still be a pose the aiming sees.
        if (_shaking) {
            transform()->SetLocalPosition(_restPosition);
            transform()->SetLocalRotation(_restRotation);
            _shaking = false;
        }
        return;
    }
    _shaking = true;
    _time += dt;
    // Trauma 0.22 gives about 0.05 and 0.9 gives 0.81.
    const float amount = _trauma * _trauma;  // small hits barely move; big ones kick
    // Built from the rest pose, not from the present one, so offsets do not pile up over the
    // frames.
    transform()->SetLocalPosition(_restPosition + amount * maxOffset * glm::vec3(Wobble(_time, 1.0f), Wobble(_time, 7.0f), 0));
    const glm::vec3 tilt = glm::radians(amount * maxTilt * glm::vec3(Wobble(_time, 3.0f), 0, Wobble(_time, 5.0f)));
    transform()->SetLocalRotation(_restRotation * glm::quat(tilt));
    // At the default decay of 1.6 a full trauma of 1 is gone after 0.625 s.
    _trauma = std::max(0.0f, _trauma - decay * dt);
}

void CameraShake::OnDisable() {
    _trauma = 0.0f;
    // Without a shake under way the rest pose may not have been stored yet, so it is not written.
    if (!_shaking) return;
    transform()->SetLocalPosition(_restPosition);
    transform()->SetLocalRotation(_restRotation);
    _shaking = false;
}

}  // namespace Sources
