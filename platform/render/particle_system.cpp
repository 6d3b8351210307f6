/*
 * Simulates particles and emits new ones. LateUpdate passes the frame's time to Simulate, which
 * cuts it into steps of at most 1/30 second. Step ages and moves the live particles, emits what
 * the clock has made due, and runs the stop action once emission has ended and the last particle
 * is gone. Play and Stop set the clock and flags that Step reads.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/time.h"
#include "platform/render/enabled_components.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMaxStep = 1.0f / 30.0f;
// A looping cycle of zero length would never use up the step's time, and the loop in Step would
// not end.
constexpr float kMinDuration = 0.01f;

std::uint32_t NextSeed() {
    // Each system its own stream: effects never shift the game's random sequence.
    static std::uint32_t counter = 0x9E3779B9u;
    // Unsigned arithmetic wraps, and the seeds depend only on the order in which systems are
    // created.
    counter = counter * 1664525u + 1013904223u;
    return counter | 1u;
}

}  // namespace

ParticleSystem::ParticleSystem() : _random(NextSeed()) {}

float ParticleSystem::Between(const Range& r) {
    const float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(_random);
    return r.min + (r.max - r.min) * t;
}

// Particles still alive from an earlier run stay, and a stop action still waiting is cancelled.
void ParticleSystem::Play() {
    _autoPlayPending = false;
    if (_playing || !gameObject()->activeInHierarchy()) return;
    _playing = true;
    _emitting = true;
    _stopActionPending = false;
    _time = 0;
    _rateCarry = 0;
    _nextBurst = 0;
    // Sorted so _nextBurst can simply walk forward. Changes to `bursts` while playing wait for the
    // next Play.
    _bursts = bursts;
    std::stable_sort(_bursts.begin(), _bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
    _autoPlayPending = false;
    // Only arms the action; Step carries it out, even when the particles are cleared here.
    if (_playing) _stopActionPending = true;
    _playing = false;
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped; no older one makes room.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float phi = 6.2831853f * unit(_random);
    float y = 0;
    // Equal slices of height on a unit sphere have equal area, so an even y spreads the directions
    // evenly. A cone of 25 degrees draws y from about 0.906 to 1.
    switch (shape) {
        case Shape::Sphere: y = 2 * unit(_random) - 1; break;
        case Shape::Hemisphere: y = unit(_random); break;
        case Shape::Cone: {
            const float cosAngle = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
            y = cosAngle + (1 - cosAngle) * unit(_random);
            break;
        }
    }
    const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
    // Direction and position are in world space from here on, so particles do not follow the
    // object when it moves.
    const glm::vec3 dir = transform()->rotation() * glm::vec3(ring * std::cos(phi), y, ring * std::sin(phi));
    Particle p;
    p.position = transform()->position() + dir * (shapeRadius * unit(_random));
    p.velocity = dir * Between(startSpeed);
    // Kept above zero because SizeOf and ColorOf divide by it.
    p.lifetime = std::max(1e-3f, Between(startLifetime));
    p.startSize = Between(startSize);
    p.startColor = startColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    while (seconds > 0) {
        const float dt = std::min(seconds, kMaxStep);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    const float fall = kGravity * gravityModifier * dt;
    // Runs before emission, so new particles start moving in the next step. Gravity changes the
    // speed before the speed moves the particle.
    std::erase_if(_particles, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        return false;
    });

    if (_emitting) {
        const float cycle = std::max(duration, kMinDuration);
        // A step may cross the end of a cycle: at 0.98 s of a 1 s loop, a 1/30 s step emits up to
        // 1 and carries about 0.013 s into the next round.
        float remaining = dt;
        for (;;) {
            const float end = _time + remaining;
            const float upTo = std::min(end, cycle);
            while (_nextBurst < _bursts.size() && _bursts[_nextBurst].time <= upTo) Emit(_bursts[_nextBurst++].count);
            // Keeps the fraction of a particle for later: a rate of 45 at 1/30 s is 1.5 a step, so
            // one is emitted, then two.
            _rateCarry += std::max(0.0f, rateOverTime) * (upTo - _time);
            const int due = static_cast<int>(_rateCarry);
            _rateCarry -= static_cast<float>(due);
            Emit(due);
            if (end < cycle) {
                _time = end;
                break;
            }
            remaining = end - cycle;
            if (!loop) {
                _time = cycle;
                _emitting = false;
                _stopActionPending = true;
                break;
            }
            _time = 0;
            _nextBurst = 0;
            if (remaining <= 0) break;
        }
    }

    // Both flags are cleared before the action, so it runs once per stop.
    if (_stopActionPending && !_emitting && _particles.empty()) {
        _stopActionPending = false;
        _playing = false;
        switch (stopAction) {
            case StopAction::None: break;
            case StopAction::Disable: gameObject()->SetActive(false); break;
            case StopAction::Destroy: Destroy(gameObject()); break;
        }
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.startSize * (sizeOverLifetime.min + (sizeOverLifetime.max - sizeOverLifetime.min) * t);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.startColor * (colorOverLifetimeStart + (colorOverLifetimeEnd - colorOverLifetimeStart) * t);
}

const std::vector<ParticleSystem*>& ParticleSystem::allEnabled() { return EnabledComponents<ParticleSystem>::Get(); }

void ParticleSystem::OnEnable() {
    EnabledComponents<ParticleSystem>::Add(this);
    // Waits for the first step, so settings made right after AddComponent count.
    _autoPlayPending = playOnAwake;
}

// A pooled object therefore comes back without old particles, and switching it off does not
// trigger the stop action.
void ParticleSystem::OnDisable() {
    EnabledComponents<ParticleSystem>::Remove(this);
    _particles.clear();
    _playing = _emitting = _autoPlayPending = _stopActionPending = false;
}

void ParticleSystem::LateUpdate() {
    // playOnAwake is tested again, so turning it off after OnEnable still prevents the start.
    if (_autoPlayPending && playOnAwake) Play();
    _autoPlayPending = false;
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace platform
