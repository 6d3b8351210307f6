/*
 * Describes each fight effect as a table of particle bursts and wraps it in a prefab whose
 * callback builds the objects. Effect turns the table into that callback, and Burst copies one
 * row's look onto a particle system. The first row controls the effect's life: when its system
 * stops, it disables the root and with it every child. A row added or retimed must therefore not
 * outlast the first one.
 */
#include "game/scene/effect_prefabs.h"

#include <functional>
#include <vector>

#include "game/scene/lightning_bolt.h"
#include "game/scene/model_kit.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"

namespace Sources::EffectPrefabs {
namespace {

using platform::GameObject;
using platform::ParticleSystem;

// The defaults give a white additive spark burst that shrinks and fades out, so a table row names
// just what differs. Designated initialisers must follow the order of these fields.
struct Look {
    int count = 12;
    ParticleSystem::Range lifetime{0.3f, 0.5f};
    ParticleSystem::Range speed{2, 4};
    ParticleSystem::Range size{0.08f, 0.14f};
    ParticleSystem::Range sizeOverLife{1, 0.2f};
    glm::vec4 from{1}, to{1, 1, 1, 0};
    float gravity = 0;
    ParticleSystem::Shape shape = ParticleSystem::Shape::Sphere;
    float radius = 0;
    float coneAngle = 25;
    platform::BlendMode blend = platform::BlendMode::Additive;
};

// One burst that plays when the object is activated.
ParticleSystem* Burst(GameObject& obj, const Look& look, bool owner) {
    auto* ps = obj.AddComponent<ParticleSystem>();
    // With a single burst at time zero, the longest lifetime is also the moment by which the last
    // particle is gone.
    ps->duration = look.lifetime.max;
    ps->loop = false;
    ps->playOnAwake = true;
    ps->startLifetime = look.lifetime;
    ps->startSpeed = look.speed;
    ps->startSize = look.size;
    ps->sizeOverLifetime = look.sizeOverLife;
    ps->colorOverLifetimeStart = look.from;
    ps->colorOverLifetimeEnd = look.to;
    ps->gravityModifier = look.gravity;
    ps->shape = look.shape;
    ps->shapeRadius = look.radius;
    ps->coneAngle = look.coneAngle;
    ps->blend = look.blend;
    ps->bursts = {{0, look.count}};
    // Twice the burst, so the cap never trims it: 14 particles get room for 28.
    ps->maxParticles = look.count * 2;
    // The longest-lived system of an effect takes the whole effect back to its pool.
    ps->stopAction = owner ? ParticleSystem::StopAction::Disable : ParticleSystem::StopAction::None;
    return ps;
}

// An effect is a table of looks, one row a look, each played on the effect's root or on a child
// made for it.
struct Row {
    // A name creates a new child for each row, even if two rows share it.
    const char* child;  // null: the root
    Look look;
};

constexpr auto kHemisphere = ParticleSystem::Shape::Hemisphere;
constexpr auto kCone = ParticleSystem::Shape::Cone;
constexpr auto kTransparent = platform::BlendMode::Transparent;

GameObject& Child(GameObject& root, const char* name) { return *ModelKit::Empty(name, {}, &root.transform()); }

// The first row is the longest-lived and sits on the root, so it takes the effect back.
std::shared_ptr<platform::Prefab> Effect(const char* name, std::vector<Row> rows, std::function<void(GameObject&)> more = {}) {
    // The callback owns the rows and the extra step, since it outlives this call and may build
    // more than one instance from them.
    return std::make_shared<platform::Prefab>(name, [rows = std::move(rows), more = std::move(more)](GameObject& root) {
        // Just row 0 gets the disabling stop action. In HitEnemy that is the 0.4 s sparks; were it
        // the 0.12 s flash, the sparks would be cut off.
        for (std::size_t i = 0; i < rows.size(); ++i)
            Burst(rows[i].child ? Child(root, rows[i].child) : root, rows[i].look, i == 0);
        // Runs after the bursts, for parts that a row can't describe.
        if (more) more(root);
    });
}

}  // namespace

// The flash is one motionless particle that swells from 0.6 * 0.6 = 0.36 to 0.6 * 1.3 = 0.78 while
// it fades.
std::shared_ptr<platform::Prefab> HitEnemy() {
    return Effect("HitEnemyEffect", {
        {nullptr, {.count = 14, .lifetime = {0.2f, 0.4f}, .speed = {2.5f, 5}, .size = {0.05f, 0.1f}, .from = {1, 0.95f, 0.7f, 1}, .to = {1, 0.5f, 0.1f, 0}, .gravity = 0.6f}},
        {"Flash", {.count = 1, .lifetime = {0.12f, 0.12f}, .speed = {0, 0}, .size = {0.6f, 0.6f}, .sizeOverLife = {0.6f, 1.3f}, .from = {1, 1, 1, 0.9f}, .to = {1, 0.9f, 0.6f, 0}}},
    });
}

// The chips blend as transparent because additive brown would only brighten what is behind it. The
// sparks keep the default speed and size.
std::shared_ptr<platform::Prefab> HitBarricade() {
    return Effect("HitBarricadeEffect", {
        {nullptr, {.count = 10, .lifetime = {0.35f, 0.6f}, .speed = {1.5f, 3}, .size = {0.06f, 0.12f}, .sizeOverLife = {1, 0.6f}, .from = {0.7f, 0.5f, 0.3f, 1}, .to = {0.5f, 0.35f, 0.2f, 0}, .gravity = 1.2f, .blend = kTransparent}},
        {"Sparks", {.count = 6, .lifetime = {0.15f, 0.25f}, .from = {1, 0.8f, 0.4f, 1}, .to = {1, 0.3f, 0.1f, 0}}},
    });
}

// Slightly negative gravity lets the puff drift upward as it grows to three times its starting
// size, 0.6 to 1.8.
std::shared_ptr<platform::Prefab> FadeoutEnemy() {
    return Effect("FadeoutEnemyEffect", {
        {nullptr, {.count = 10, .lifetime = {0.8f, 1.2f}, .speed = {0.3f, 0.8f}, .size = {0.25f, 0.4f}, .sizeOverLife = {0.6f, 1.8f}, .from = {0.6f, 0.62f, 0.66f, 0.7f}, .to = {0.75f, 0.77f, 0.8f, 0}, .gravity = -0.05f, .shape = kHemisphere, .radius = 0.3f, .blend = kTransparent}},
    });
}

// At 85 degrees the cone is almost flat, so the dust leaves nearly at right angles to its axis and
// spreads as a ring.
std::shared_ptr<platform::Prefab> SpawnBarricade() {
    return Effect("SpawnBarricadeEffect", {
        {nullptr, {.count = 28, .lifetime = {0.5f, 0.9f}, .speed = {1.5f, 3}, .size = {0.2f, 0.35f}, .sizeOverLife = {0.7f, 1.6f}, .from = {0.85f, 0.75f, 0.55f, 0.8f}, .to = {0.9f, 0.82f, 0.65f, 0}, .shape = kCone, .radius = 0.6f, .coneAngle = 85, .blend = kTransparent}},
    });
}

// The smoke lives up to 1.4 s, past the fire's 0.5 and the debris's 0.8. Debris keeps full alpha
// to the end and goes away by shrinking to the default 0.2 of its size.
std::shared_ptr<platform::Prefab> ExplosionEnemy() {
    return Effect("ExplosionEnemyEffect", {
        {nullptr, {.count = 12, .lifetime = {0.9f, 1.4f}, .speed = {0.6f, 1.4f}, .size = {0.35f, 0.55f}, .sizeOverLife = {0.6f, 1.8f}, .from = {0.3f, 0.28f, 0.27f, 0.8f}, .to = {0.5f, 0.5f, 0.5f, 0}, .gravity = -0.08f, .shape = kHemisphere, .blend = kTransparent}},
        {"Fire", {.count = 26, .lifetime = {0.25f, 0.5f}, .speed = {1.5f, 4}, .size = {0.25f, 0.45f}, .sizeOverLife = {1.2f, 0.1f}, .from = {1, 0.85f, 0.3f, 1}, .to = {0.9f, 0.2f, 0.05f, 0}}},
        {"Debris", {.count = 10, .lifetime = {0.5f, 0.8f}, .speed = {3, 5.5f}, .size = {0.07f, 0.12f}, .from = {0.55f, 0.57f, 0.6f, 1}, .to = {0.4f, 0.4f, 0.42f, 1}, .gravity = 1.5f, .shape = kHemisphere, .blend = kTransparent}},
    });
}

// The ring holds together because its speeds are nearly equal: after 0.35 s its particles are
// between 1.4 and 1.575 units out.
std::shared_ptr<platform::Prefab> AnnigilationEnemy() {
    return Effect("AnnigilationEnemyEffect", {
        {nullptr, {.count = 14, .lifetime = {0.8f, 1.2f}, .speed = {0.4f, 1.0f}, .size = {0.3f, 0.5f}, .sizeOverLife = {0.8f, 1.8f}, .from = {0.55f, 0.45f, 0.9f, 0.7f}, .to = {0.7f, 0.7f, 1.0f, 0}, .shape = kHemisphere, .blend = kTransparent}},
        {"Blast", {.count = 30, .lifetime = {0.3f, 0.55f}, .speed = {2, 5}, .size = {0.2f, 0.35f}, .sizeOverLife = {1.2f, 0.1f}, .from = {0.9f, 0.95f, 1, 1}, .to = {0.5f, 0.4f, 1, 0}}},
        {"Ring", {.count = 24, .lifetime = {0.35f, 0.45f}, .speed = {4, 4.5f}, .size = {0.15f, 0.2f}, .from = {0.8f, 0.9f, 1, 0.9f}, .to = {0.6f, 0.7f, 1, 0}, .shape = kCone, .coneAngle = 88}},
    });
}

// The bolt has no timer here: it hangs under the root, so it disappears when the root's burst
// ends, after at most 0.5 s.
std::shared_ptr<platform::Prefab> AnnigilationLightning() {
    return Effect("AnnigilationLightningEffect", {
        {nullptr, {.count = 16, .lifetime = {0.3f, 0.5f}, .speed = {0.5f, 2.5f}, .size = {0.15f, 0.3f}, .from = {0.85f, 0.9f, 1, 1}, .to = {0.5f, 0.6f, 1, 0}}},
    }, [](GameObject& root) {
        GameObject& boltObject = Child(root, "Bolt");
        auto* line = boltObject.AddComponent<platform::LineRenderer>();
        // Points are relative to the bolt object, so the line goes wherever the effect is placed.
        line->useWorldSpace = false;
        line->startWidth = 0.16f;
        line->endWidth = 0.08f;
        auto* bolt = boltObject.AddComponent<LightningBolt>();
        // The bolt script works through this reference, so the line is created first, on the same
        // object.
        bolt->m_line = platform::Ref<platform::LineRenderer>(line);
    });
}

}  // namespace Sources::EffectPrefabs
