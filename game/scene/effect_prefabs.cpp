/*
 * Describes the game's short visual effects as prefabs whose contents are built by code. Each
 * builder fills in a Look, and Burst turns it into a particle system that fires once on
 * activation. An effect's main system sits on the root and owns its end: when it stops, it
 * disables the root and with it the children. The owner must therefore outlive the other layers,
 * or they would be cut short. Additional layers go on child objects and end without touching the
 * effect.
 */
#include "game/scene/effect_prefabs.h"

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

// The settings of one burst, with defaults for small, bright sparks that fly out in a sphere,
// shrink and fade. Builders set only what differs, so changing a default alters every layer that
// leaves it alone.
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
    // Additive blending can only brighten what is behind it, so smoke, dust, chips and debris
    // choose Transparent to keep their duller colours.
    platform::BlendMode blend = platform::BlendMode::Additive;
};

// One burst that plays when the object is activated.
ParticleSystem* Burst(GameObject& obj, const Look& look, bool owner) {
    auto* ps = obj.AddComponent<ParticleSystem>();
    // The system runs as long as its longest-lived particle may, since the burst comes at time 0.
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
    // Twice the burst, 28 for 14 sparks, so the cap never trims the burst itself.
    ps->maxParticles = look.count * 2;
    // The longest-lived system of an effect takes the whole effect back to its pool.
    ps->stopAction = owner ? ParticleSystem::StopAction::Disable : ParticleSystem::StopAction::None;
    return ps;
}

// Makes a new prefab on each call and keeps the build function inside it. That function can run
// long after the caller has returned, so it must not capture references to locals; the ones below
// capture nothing.
std::shared_ptr<platform::Prefab> Effect(const char* name, std::function<void(GameObject&)> build) {
    return std::make_shared<platform::Prefab>(name, [build = std::move(build)](GameObject& root) { build(root); });
}

GameObject& Child(GameObject& root, const char* name) { return *ModelKit::Empty(name, {}, &root.transform()); }

}  // namespace

std::shared_ptr<platform::Prefab> HitEnemy() {
    return Effect("HitEnemyEffect", [](GameObject& root) {
        Look sparks;
        sparks.count = 14;
        sparks.lifetime = {0.2f, 0.4f};
        sparks.speed = {2.5f, 5};
        sparks.size = {0.05f, 0.1f};
        sparks.from = {1, 0.95f, 0.7f, 1};
        sparks.to = {1, 0.5f, 0.1f, 0};
        sparks.gravity = 0.6f;
        // The sparks own the effect because they last up to 0.4, while the flash is gone after
        // 0.12.
        Burst(root, sparks, true);
        Look flash;
        // A single particle that stands still and swells: its size of 0.6 is scaled from 0.6 to
        // 1.3, so it grows from 0.36 to 0.78 while it fades.
        flash.count = 1;
        flash.lifetime = {0.12f, 0.12f};
        flash.speed = {0, 0};
        flash.size = {0.6f, 0.6f};
        flash.sizeOverLife = {0.6f, 1.3f};
        flash.from = {1, 1, 1, 0.9f};
        flash.to = {1, 0.9f, 0.6f, 0};
        Burst(Child(root, "Flash"), flash, false);
    });
}

std::shared_ptr<platform::Prefab> HitBarricade() {
    return Effect("HitBarricadeEffect", [](GameObject& root) {
        Look chips;
        chips.count = 10;
        chips.lifetime = {0.35f, 0.6f};
        chips.speed = {1.5f, 3};
        chips.size = {0.06f, 0.12f};
        chips.sizeOverLife = {1, 0.6f};
        chips.from = {0.7f, 0.5f, 0.3f, 1};
        chips.to = {0.5f, 0.35f, 0.2f, 0};
        chips.gravity = 1.2f;
        chips.blend = platform::BlendMode::Transparent;
        Burst(root, chips, true);
        // Speed and size are left at the defaults, 2 to 4 and 0.08 to 0.14; these sparks are gone
        // by 0.25, well before the chips at 0.6.
        Look sparks;
        sparks.count = 6;
        sparks.lifetime = {0.15f, 0.25f};
        sparks.from = {1, 0.8f, 0.4f, 1};
        sparks.to = {1, 0.3f, 0.1f, 0};
        Burst(Child(root, "Sparks"), sparks, false);
    });
}

std::shared_ptr<platform::Prefab> FadeoutEnemy() {
    return Effect("FadeoutEnemyEffect", [](GameObject& root) {
        Look smoke;
        smoke.count = 10;
        smoke.lifetime = {0.8f, 1.2f};
        smoke.speed = {0.3f, 0.8f};
        smoke.size = {0.25f, 0.4f};
        smoke.sizeOverLife = {0.6f, 1.8f};
        smoke.from = {0.6f, 0.62f, 0.66f, 0.7f};
        smoke.to = {0.75f, 0.77f, 0.8f, 0};
        // Negative gravity makes the smoke drift upward instead of falling.
        smoke.gravity = -0.05f;
        smoke.shape = ParticleSystem::Shape::Hemisphere;
        smoke.radius = 0.3f;
        smoke.blend = platform::BlendMode::Transparent;
        Burst(root, smoke, true);
    });
}

std::shared_ptr<platform::Prefab> SpawnBarricade() {
    return Effect("SpawnBarricadeEffect", [](GameObject& root) {
        Look dust;
        dust.count = 28;
        dust.lifetime = {0.5f, 0.9f};
        dust.speed = {1.5f, 3};
        dust.size = {0.2f, 0.35f};
        dust.sizeOverLife = {0.7f, 1.6f};
        dust.from = {0.85f, 0.75f, 0.55f, 0.8f};
        dust.to = {0.9f, 0.82f, 0.65f, 0};
        dust.shape = ParticleSystem::Shape::Cone;
        // So wide a cone is nearly flat, and the dust spreads outward rather than rising in a
        // column.
        dust.coneAngle = 85;
        dust.radius = 0.6f;
        dust.blend = platform::BlendMode::Transparent;
        Burst(root, dust, true);
    });
}

// Three layers that end one after another: fire by 0.5, debris by 0.8 and smoke by 1.4. The smoke
// is the owner, so it goes on the root.
std::shared_ptr<platform::Prefab> ExplosionEnemy() {
    return Effect("ExplosionEnemyEffect", [](GameObject& root) {
        Look smoke;
        smoke.count = 12;
        smoke.lifetime = {0.9f, 1.4f};
        smoke.speed = {0.6f, 1.4f};
        smoke.size = {0.35f, 0.55f};
        smoke.sizeOverLife = {0.6f, 1.8f};
        smoke.from = {0.3f, 0.28f, 0.27f, 0.8f};
        smoke.to = {0.5f, 0.5f, 0.5f, 0};
        smoke.gravity = -0.08f;
        smoke.shape = ParticleSystem::Shape::Hemisphere;
        smoke.blend = platform::BlendMode::Transparent;
        Burst(root, smoke, true);
        Look fire;
        fire.count = 26;
        fire.lifetime = {0.25f, 0.5f};
        fire.speed = {1.5f, 4};
        fire.size = {0.25f, 0.45f};
        fire.sizeOverLife = {1.2f, 0.1f};
        fire.from = {1, 0.85f, 0.3f, 1};
        fire.to = {0.9f, 0.2f, 0.05f, 0};
        Burst(Child(root, "Fire"), fire, false);
        Look debris;
        debris.count = 10;
        debris.lifetime = {0.5f, 0.8f};
        debris.speed = {3, 5.5f};
        debris.size = {0.07f, 0.12f};
        debris.from = {0.55f, 0.57f, 0.6f, 1};
        // Alpha stays at 1, unlike the other layers' end colours: the pieces do not fade but
        // shrink to a fifth by the default size curve.
        debris.to = {0.4f, 0.4f, 0.42f, 1};
        debris.gravity = 1.5f;
        debris.shape = ParticleSystem::Shape::Hemisphere;
        debris.blend = platform::BlendMode::Transparent;
        Burst(Child(root, "Debris"), debris, false);
    });
}

std::shared_ptr<platform::Prefab> AnnigilationEnemy() {
    return Effect("AnnigilationEnemyEffect", [](GameObject& root) {
        Look haze;
        haze.count = 14;
        haze.lifetime = {0.8f, 1.2f};
        haze.speed = {0.4f, 1.0f};
        haze.size = {0.3f, 0.5f};
        haze.sizeOverLife = {0.8f, 1.8f};
        haze.from = {0.55f, 0.45f, 0.9f, 0.7f};
        haze.to = {0.7f, 0.7f, 1.0f, 0};
        haze.shape = ParticleSystem::Shape::Hemisphere;
        haze.blend = platform::BlendMode::Transparent;
        // The haze lasts up to 1.2, longer than the blast at 0.55 and the ring at 0.45, so it is
        // the owner.
        Burst(root, haze, true);
        Look blast;
        blast.count = 30;
        blast.lifetime = {0.3f, 0.55f};
        blast.speed = {2, 5};
        blast.size = {0.2f, 0.35f};
        blast.sizeOverLife = {1.2f, 0.1f};
        blast.from = {0.9f, 0.95f, 1, 1};
        blast.to = {0.5f, 0.4f, 1, 0};
        Burst(Child(root, "Blast"), blast, false);
        Look ring;
        ring.count = 24;
        ring.lifetime = {0.35f, 0.45f};
        // The narrow speed range holds the particles together as a ring: they travel between 1.4
        // (4 for 0.35) and about 2 (4.5 for 0.45).
        ring.speed = {4, 4.5f};
        ring.size = {0.15f, 0.2f};
        ring.from = {0.8f, 0.9f, 1, 0.9f};
        ring.to = {0.6f, 0.7f, 1, 0};
        ring.shape = ParticleSystem::Shape::Cone;
        ring.coneAngle = 88;
        Burst(Child(root, "Ring"), ring, false);
    });
}

std::shared_ptr<platform::Prefab> AnnigilationLightning() {
    return Effect("AnnigilationLightningEffect", [](GameObject& root) {
        Look glow;
        glow.count = 16;
        glow.lifetime = {0.3f, 0.5f};
        glow.speed = {0.5f, 2.5f};
        glow.size = {0.15f, 0.3f};
        glow.from = {0.85f, 0.9f, 1, 1};
        glow.to = {0.5f, 0.6f, 1, 0};
        // The bolt has no particle system of its own, so it is the glow's end that takes the whole
        // effect down, bolt included.
        Burst(root, glow, true);
        GameObject& boltObject = Child(root, "Bolt");
        auto* line = boltObject.AddComponent<platform::LineRenderer>();
        // The line's points are relative to the bolt object, so the bolt appears wherever the
        // effect is placed.
        line->useWorldSpace = false;
        line->startWidth = 0.16f;
        line->endWidth = 0.08f;
        auto* bolt = boltObject.AddComponent<LightningBolt>();
        bolt->m_line = platform::Ref<platform::LineRenderer>(line);
    });
}

}  // namespace Sources::EffectPrefabs
