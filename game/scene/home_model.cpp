/*
 * Builds the home from primitives merged into a few meshes, then wires its behaviours to them.
 * Build puts the house under a root object and hangs three damage stages on the house, each with
 * its own cracks and smoke and the last also with fire, all switched off at first. The explosion,
 * sound source and stop point hang on the root instead, outside the model's scale. Home receives
 * those parts, and HomeDamageStages receives the stages in rising order of damage.
 */
#include "game/scene/home_model.h"

#include <cmath>

#include "game/defences/home.h"
#include "game/defences/home_damage_stages.h"
#include "game/scene/field_layout.h"
#include "game/scene/model_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"

namespace Sources::HomeModel {
namespace {

using ModelKit::At;
using platform::GameObject;
using platform::Mesh;

// Stone walls on a plinth under a steep red roof, the door and lit windows toward the camera;
// toward the robots two round towers and a crenellated rampart the player stands in front of.
std::shared_ptr<Mesh> HouseMesh() {
    const glm::vec4 stone{0.8f, 0.76f, 0.68f, 1}, plinth{0.55f, 0.52f, 0.48f, 1}, roof{0.78f, 0.26f, 0.18f, 1},
        roofEdge{0.6f, 0.18f, 0.12f, 1}, wood{0.45f, 0.3f, 0.18f, 1}, glass{1.0f, 0.85f, 0.45f, 1},
        towerStone{0.72f, 0.69f, 0.62f, 1}, towerRoof{0.3f, 0.36f, 0.6f, 1}, flag{0.95f, 0.75f, 0.15f, 1};
    // Ground is y = 0, the camera's side is -z and the robots' side +z. Details are sunk partly
    // into the walls to avoid coplanar faces: the wall ends at z = -0.95, while the door spans
    // -1.0 to -0.92.
    std::vector<Mesh::Part> parts = {
        {Mesh::Box({3.2f, 0.3f, 2.4f}), At({0, 0.15f, 0}), plinth},
        {Mesh::Box({2.6f, 1.6f, 1.9f}), At({0, 1.1f, 0}), stone},
        {Mesh::Cone(1.95f, 1.35f, 4), At({0, 2.57f, 0}, {0, 45, 0}), roof},
        {Mesh::Box({2.7f, 0.12f, 2.0f}), At({0, 1.92f, 0}), roofEdge},
        {Mesh::Box({0.55f, 0.9f, 0.08f}), At({0, 0.75f, -0.96f}), wood},
        {Mesh::Box({0.4f, 0.35f, 0.06f}), At({-0.8f, 1.3f, -0.96f}), glass},
        {Mesh::Box({0.4f, 0.35f, 0.06f}), At({0.8f, 1.3f, -0.96f}), glass},
        {Mesh::Box({0.3f, 0.7f, 0.3f}), At({0.7f, 2.6f, -0.3f}), plinth},
        // The rampart across the robots' side.
        {Mesh::Box({3.0f, 0.55f, 0.35f}), At({0, 0.55f, 1.05f}), towerStone},
    };
    // Six merlons, spaced evenly from x = -1.2 to 1.2. Their bottoms, at 0.82, dip just below the
    // rampart's top at 0.825, so no gap shows.
    for (int i = 0; i < 6; ++i)
        parts.push_back({Mesh::Box({0.28f, 0.22f, 0.35f}), At({-1.2f + 0.48f * float(i), 0.93f, 1.05f}), towerStone});
    // The same tower on either side, stacked from the ground up: shaft, collar, roof, pole, flag
    // and arrow slit. Changing the shaft's height means moving everything above it.
    for (int side : {-1, 1}) {
        const float x = side * 1.5f;
        parts.push_back({Mesh::Cylinder(0.4f, 2.4f, 12), At({x, 1.2f, 0.95f}), towerStone});
        parts.push_back({Mesh::Cylinder(0.47f, 0.16f, 12), At({x, 2.42f, 0.95f}), stone});
        parts.push_back({Mesh::Cone(0.5f, 0.8f, 12), At({x, 2.9f, 0.95f}), towerRoof});
        parts.push_back({Mesh::Cylinder(0.02f, 0.5f, 4), At({x, 3.5f, 0.95f}), wood});
        parts.push_back({Mesh::Box({0.02f, 0.16f, 0.26f}), At({x, 3.66f, 1.08f}), flag});
        parts.push_back({Mesh::Box({0.12f, 0.3f, 0.05f}), At({x, 1.6f, 1.34f}), glm::vec4(0.2f, 0.18f, 0.16f, 1)});
    }
    return Mesh::Merge(parts);
}

// Dark cracks and fallen stones: the first stage of damage.
std::shared_ptr<Mesh> CracksMesh(int stage) {
    const glm::vec4 crack{0.22f, 0.2f, 0.19f, 1}, rubble{0.6f, 0.57f, 0.52f, 1}, soot{0.15f, 0.13f, 0.12f, 1};
    std::vector<Mesh::Part> parts;
    // Each pass adds one crack and one stone, so stages 0, 1 and 2 get 5, 8 and 11 of each.
    for (int i = 0; i < 5 + 3 * stage; ++i) {
        // Hashed rather than random, so the damage looks the same in every run. The swapped
        // arguments and the offset of 9 keep the two calls from ever hashing the same pair.
        const float u = ModelKit::Hash01(i, stage), v = ModelKit::Hash01(stage, i + 9);
        // Zig-zag cracks on the walls the camera and the robots see.
        const float z = (i % 2 == 0) ? -0.97f : 1.24f;
        // The one value v sets the length, height and tilt together: at 0.5 the crack is 0.5 long,
        // centred at y = 1.25 and upright.
        parts.push_back({Mesh::Box({0.09f, 0.35f + 0.3f * v, 0.03f}), At({-1.1f + 2.2f * u, 1.0f + 0.5f * v, z}, {0, 0, -30 + 60 * v}), crack});
        parts.push_back({Mesh::Box({0.2f, 0.14f, 0.18f}), At({-1.5f + 3.0f * v, 0.07f, -1.35f + 2.9f * u}, {0, 70 * u, 15 * v}), rubble});
    }
    if (stage >= 1) {
        // Scorched patches on the roof and a window boarded over.
        // On the roof's face toward the camera: height falls 0.98 a unit away from the ridge.
        for (int i = 0; i < 4; ++i) {
            const float z = -0.5f - 0.25f * float(i % 2), x = -0.55f + 0.35f * float(i);
            // Height follows the roof's slope so the patch lies on its surface: for i = 0, z =
            // -0.5 and x = -0.55 give 3.26 - 0.98 * 0.665, about 2.61. The -44 degree tilt matches
            // that slope, so change the two together.
            parts.push_back({Mesh::Box({0.4f, 0.04f, 0.35f}), At({x, 3.26f - 0.98f * (-z + std::abs(x) * 0.3f), z}, {-44, 0, 0}), soot});
        }
        parts.push_back({Mesh::Box({0.5f, 0.08f, 0.04f}), At({-0.8f, 1.3f, -1.0f}, {0, 0, 20}), glm::vec4(0.45f, 0.3f, 0.18f, 1)});
    }
    // The tests are lower bounds, so this stage's mesh also carries the soot and the board above.
    if (stage >= 2) {
        // A hole torn in the roof.
        parts.push_back({Mesh::Box({0.6f, 0.05f, 0.45f}), At({0.3f, 2.86f, -0.35f}, {-44, 0, 0}), glm::vec4(0.08f, 0.06f, 0.05f, 1)});
    }
    return Mesh::Merge(parts);
}

// Endless smoke whose puffs swell as they rise and fade to full transparency in their own colour.
// Only the rate and the colour differ between stages.
platform::ParticleSystem* Smoke(GameObject* parent, glm::vec3 at, float rate, glm::vec4 color) {
    GameObject* go = ModelKit::Empty("Smoke", at, &parent->transform());
    auto* smoke = go->AddComponent<platform::ParticleSystem>();
    smoke->loop = true;
    smoke->rateOverTime = rate;
    smoke->shape = platform::ParticleSystem::Shape::Cone;
    smoke->coneAngle = 12;
    smoke->startLifetime = {1.6f, 2.4f};
    smoke->startSpeed = {0.5f, 0.9f};
    smoke->startSize = {0.35f, 0.55f};
    smoke->sizeOverLifetime = {0.8f, 2.4f};
    smoke->colorOverLifetimeStart = color;
    smoke->colorOverLifetimeEnd = glm::vec4(glm::vec3(color), 0.0f);
    return smoke;
}

void Fire(GameObject* parent, glm::vec3 at) {
    GameObject* go = ModelKit::Empty("Fire", at, &parent->transform());
    auto* fire = go->AddComponent<platform::ParticleSystem>();
    fire->loop = true;
    fire->rateOverTime = 40;
    fire->shape = platform::ParticleSystem::Shape::Cone;
    fire->coneAngle = 18;
    fire->shapeRadius = 0.25f;
    fire->startLifetime = {0.4f, 0.7f};
    fire->startSpeed = {0.8f, 1.5f};
    fire->startSize = {0.3f, 0.5f};
    fire->sizeOverLifetime = {1.0f, 0.2f};
    fire->colorOverLifetimeStart = {1.0f, 0.75f, 0.2f, 0.9f};
    fire->colorOverLifetimeEnd = {1.0f, 0.25f, 0.05f, 0.0f};
    fire->blend = platform::BlendMode::Additive;
}

// Parented to the root, so the model's scale does not shrink it and switching the model off would
// not take it along.
platform::ParticleSystem* Explosion(GameObject* parent) {
    GameObject* go = ModelKit::Empty("Explosion", {0, 1.4f, 0}, &parent->transform());
    auto* burst = go->AddComponent<platform::ParticleSystem>();
    // Must not go off when the scene starts; Home holds the system through m_particleSystem.
    burst->playOnAwake = false;
    burst->duration = 1.2f;
    // Two bursts, 90 particles at once and 50 more after 0.12 seconds: 140 in all, well below the
    // cap of 400.
    burst->bursts = {{0.0f, 90}, {0.12f, 50}};
    burst->shapeRadius = 0.9f;
    burst->startLifetime = {0.6f, 1.2f};
    burst->startSpeed = {3.0f, 8.0f};
    burst->startSize = {0.5f, 1.0f};
    burst->sizeOverLifetime = {1.0f, 2.2f};
    burst->gravityModifier = 0.25f;
    burst->colorOverLifetimeStart = {1.0f, 0.72f, 0.2f, 1.0f};
    burst->colorOverLifetimeEnd = {0.35f, 0.08f, 0.04f, 0.0f};
    burst->blend = platform::BlendMode::Additive;
    burst->maxParticles = 400;
    return burst;
}

}  // namespace

Home* Build() {
    using namespace FieldLayout;
    GameObject* root = ModelKit::Empty("Home", kHomePosition);
    GameObject* model = ModelKit::Model("HomeModel", HouseMesh(), ModelKit::Lit("Home", glm::vec4(1)), {}, &root->transform());
    model->AddComponent<platform::BlobShadow>()->opacity = 0.5f;
    // A cottage rather than a keep: small enough that its roof hides none of the ground the
    // robots stop on and the warrior stands out in front of it.
    model->transform().SetLocalScale(glm::vec3(0.78f));

    std::vector<platform::Ref<GameObject>> stages;
    const glm::vec4 smokeColors[] = {{0.55f, 0.53f, 0.5f, 0.5f}, {0.35f, 0.33f, 0.32f, 0.6f}, {0.18f, 0.16f, 0.15f, 0.7f}};
    for (int stage = 0; stage < 3; ++stage) {
        // A child of the model, so the cracks, smoke and fire can use the house mesh's own
        // coordinates and shrink with it: the smoke's height of 2.3 becomes about 1.79 under the
        // root.
        GameObject* damage = ModelKit::Model("HomeDamage" + std::to_string(stage + 1), CracksMesh(stage),
                                             ModelKit::Lit("HomeDamage", glm::vec4(1)), {}, &model->transform());
        // Stage 0 smokes from the chimney at x = 0.7, the later ones from x = 0.1 and 0.6. The
        // rate climbs 3, 8, 13 while the colour darkens.
        Smoke(damage, {stage == 0 ? 0.7f : -0.4f + 0.5f * float(stage), 2.3f, -0.2f}, 3.0f + 5.0f * float(stage), smokeColors[stage]);
        if (stage == 2) {
            // One fire sits in the roof's hole, the other on top of the left tower.
            Fire(damage, {0.3f, 2.9f, -0.35f});
            Fire(damage, {-1.5f, 2.5f, 0.95f});
        }
        damage->SetActive(false);
        stages.emplace_back(damage);
    }

    auto* source = root->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    platform::ParticleSystem* explosion = Explosion(root);
    // Ahead of the house on the robots' side. It hangs on the root, so 2.6 is a true field
    // distance, untouched by the model's scale.
    GameObject* stopPoint = ModelKit::Empty("HomeStopPoint", {0, 0, 2.6f}, &root->transform());

    // The home's m_continueWindow and m_gameOverScreen are not set here: BuildHudLayouts fills
    // them in later, finding this component by its type.
    auto* home = root->AddComponent<Home>();
    home->m_particleSystem = platform::Ref<platform::ParticleSystem>(explosion);
    home->m_as = platform::Ref<platform::AudioSource>(source);
    home->m_explosionSoundName = "ExplosionHome";
    home->m_hitSoundName = "HomeHit";
    home->m_homeModel = platform::Ref<GameObject>(model);
    home->m_stopPoint = platform::Ref<platform::Transform>(&stopPoint->transform());

    auto* look = root->AddComponent<HomeDamageStages>();
    look->m_home = platform::Ref<Home>(home);
    look->m_stages = std::move(stages);
    return home;
}

}  // namespace Sources::HomeModel
