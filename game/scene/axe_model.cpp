#include "game/scene/axe_model.h"

#include "game/player/axe.h"
#include "game/player/axe_rotation.h"
#include "game/player/trajectory_mover.h"
#include "game/player/transfrom_copy.h"
#include "game/scene/field_layout.h"
#include "game/scene/model_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"

namespace Sources::AxeModel {
namespace {

using ModelKit::At;
using platform::Mesh;

constexpr float kAxeScale = 1.5f;
// Width of the hit box across the path: forgiving, as a finger's path is rough, and shown by
// the hologram's ring.
constexpr float kHitReach = 1.5f;

// The haft along +y, centred on the grip; the blade's flat side faces x, so when the spin turns
// x upright the blade sweeps flat over the ground.
std::shared_ptr<Mesh> AxeMesh() {
    const glm::vec4 wood{0.55f, 0.33f, 0.16f, 1}, grip{0.3f, 0.18f, 0.1f, 1}, steel{0.86f, 0.88f, 0.92f, 1},
        gold{1.0f, 0.8f, 0.25f, 1};
    return Mesh::Merge({
        {Mesh::Cylinder(0.04f, 0.85f, 10), At({0, 0.1f, 0}), wood},
        {Mesh::Cylinder(0.05f, 0.22f, 10), At({0, -0.18f, 0}), grip},
        {Mesh::Box({0.05f, 0.3f, 0.26f}), At({0, 0.4f, 0.15f}), steel},
        {Mesh::Box({0.06f, 0.36f, 0.06f}), At({0, 0.4f, 0.3f}), gold},
        {Mesh::Cone(0.07f, 0.18f, 6), At({0, 0.4f, -0.1f}, {-90, 0, 0}), steel},
        {Mesh::Sphere(0.06f, 8, 6), At({0, 0.54f, 0}), gold},
    });
}

std::shared_ptr<Mesh> HologramMesh() {
    return Mesh::Merge({
        {Mesh::Box({0.08f, 0.44f, 0.4f}), At({0, 0.4f, 0.16f}), glm::vec4(1)},
        // The ring marks the reach of the hit box at the model's scale.
        {Mesh::Torus(kHitReach * 0.5f / kAxeScale, 0.03f, 28, 6), At({0, 0, 0}, {0, 0, 90}), glm::vec4(1)},
    });
}

void AddTrail(platform::GameObject* hologram) {
    auto* trail = hologram->AddComponent<platform::ParticleSystem>();
    trail->loop = true;
    trail->duration = 1;
    trail->rateOverTime = 90;
    trail->startLifetime = {0.22f, 0.3f};
    trail->startSpeed = {0.0f, 0.15f};
    trail->startSize = {0.32f, 0.4f};
    trail->sizeOverLifetime = {1.0f, 0.1f};
    trail->shapeRadius = 0.3f;
    trail->colorOverLifetimeStart = {1.0f, 0.9f, 0.5f, 0.75f};
    trail->colorOverLifetimeEnd = {1.0f, 0.6f, 0.15f, 0.0f};
    trail->blend = platform::BlendMode::Additive;
}

}  // namespace

Axe* Build(platform::Transform* hand) {
    using namespace FieldLayout;
    platform::GameObject* root = ModelKit::Empty("Axe", hand->position());
    root->SetLayer(kAxeLayer);
    auto* copy = root->AddComponent<TransfromCopy>();
    copy->m_source = platform::Ref<platform::Transform>(hand);
    copy->m_eulerAnglesOffset = {0, 0, -10};

    platform::GameObject* moverObject = ModelKit::Empty("AxeMover", {}, &root->transform());
    moverObject->SetLayer(kAxeLayer);
    auto* mover = moverObject->AddComponent<TrajectoryMover>();
    // The hit box rides with the axe but does not spin: it covers the whole spinning disc, so
    // a pass through a robot enters its volume once, whatever the blade's angle.
    auto* box = moverObject->AddComponent<platform::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({kHitReach, 0.6f, kHitReach});
    box->SetEnabled(false);
    moverObject->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);

    auto steel = ModelKit::Lit("Axe", glm::vec4(1));
    steel->emission = {0.12f, 0.1f, 0.05f};
    platform::GameObject* spin = ModelKit::Model("AxeSpin", AxeMesh(), steel, {}, &moverObject->transform());
    // Its shadow on the ground tells where the flying axe is along the path.
    auto* shadow = spin->AddComponent<platform::BlobShadow>();
    shadow->radius = 0.45f;
    shadow->opacity = 0.35f;
    spin->SetLayer(kAxeLayer);
    // Larger than life, so the spinning axe reads at arm's length on a phone.
    spin->transform().SetLocalScale(glm::vec3(kAxeScale));
    auto* source = spin->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    auto* rotation = spin->AddComponent<AxeRotation>();
    rotation->m_as = platform::Ref<platform::AudioSource>(source);
    rotation->m_axeSoundName = "AxeWhoosh";
    rotation->SetEnabled(false);

    auto glow = std::make_shared<platform::Material>("AxeHologram", glm::vec4(1.0f, 0.85f, 0.4f, 0.45f),
                                                     platform::BlendMode::Additive);
    glow->lit = false;
    platform::GameObject* hologram = ModelKit::Model("AxeHologram", HologramMesh(), glow, {}, &spin->transform());
    hologram->SetLayer(kAxeLayer);
    AddTrail(hologram);
    hologram->SetActive(false);

    auto* axe = root->AddComponent<Axe>();
    axe->m_trajectoryMover = platform::Ref<TrajectoryMover>(mover);
    axe->m_axeGologramm = platform::Ref<platform::GameObject>(hologram);
    axe->m_transfromCopy = platform::Ref<TransfromCopy>(copy);
    axe->m_axeRotation = platform::Ref<AxeRotation>(rotation);
    axe->m_boxCollider = platform::Ref<platform::BoxCollider>(box);
    return axe;
}

}  // namespace Sources::AxeModel
