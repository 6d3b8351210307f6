#pragma once
// Short-lived points with speed, gravity, size and colour over their lives: sparks, smoke,
// explosions. The simulation steps in LateUpdate (headless too, so tests can watch it); drawing
// turns each particle into a quad that faces the camera.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/material.h"
#include "platform/scene/script.h"

namespace platform {

class ParticleSystem : public Script {
public:
    struct Range {
        float min = 1, max = 1;
    };
    /// `count` particles at once when the system's clock passes `time`.
    struct Burst {
        float time = 0;
        int count = 10;
    };
    /// Where particles leave from and in which direction, in the object's space. Hemisphere and
    /// cone open toward the object's up (+Y).
    enum class Shape { Sphere, Hemisphere, Cone };
    /// What the object does once the system has stopped and its last particle has died.
    enum class StopAction { None, Disable, Destroy };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
        glm::vec4 startColor{1.0f};
    };

    ParticleSystem();

    // ---- main ----
    /// Seconds of one cycle; a system that does not loop stops emitting after it.
    float duration = 1.0f;
    bool loop = false;
    /// Starts by itself each time its object becomes active (how pooled effects restart).
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{3.0f, 3.0f};
    Range startSize{0.2f, 0.2f};
    glm::vec4 startColor{1.0f};
    /// Multiples of 9.81 m/s² downward.
    float gravityModifier = 0;
    int maxParticles = 1000;

    // ---- emission and shape ----
    float rateOverTime = 0;
    std::vector<Burst> bursts;
    Shape shape = Shape::Sphere;
    /// Particles start up to this far from the centre, along their direction.
    float shapeRadius = 0;
    /// Half-angle of the cone, degrees.
    float coneAngle = 25;

    // ---- over the life of each particle: linear from the first value to the second ----
    Range sizeOverLifetime{1.0f, 1.0f};
    glm::vec4 colorOverLifetimeStart{1.0f};
    glm::vec4 colorOverLifetimeEnd{1.0f};

    BlendMode blend = BlendMode::Transparent;
    StopAction stopAction = StopAction::None;

    /// Restarts the clock and emission; nothing when already playing. Ignored on an inactive object.
    void Play();
    /// Ends emission; live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Advances the simulation by hand (large steps are split).
    void Simulate(float seconds);
    /// The same seed gives the same particles.
    void SetRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    /// From Play until Stop, or until a system that does not loop has finished.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    /// Emitting or with particles left.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }
    float SizeOf(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;

    /// Systems that are enabled on active objects.
    static const std::vector<ParticleSystem*>& allEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Step(float dt);
    void EmitOne();
    float Between(const Range& r);

    std::vector<Particle> _particles;
    std::vector<Burst> _bursts;  // sorted copy taken at Play
    std::minstd_rand _random;
    float _time = 0;
    float _rateCarry = 0;
    std::size_t _nextBurst = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _autoPlayPending = false;
    bool _stopActionPending = false;
};

}  // namespace platform
