#include <cmath>

#include "game/effects/camera_shake.h"
#include "game/scene/field_layout.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/model_kit.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

using ModelKit::At;
using ModelKit::Hash01;
using platform::Mesh;

constexpr glm::vec4 kSkyHorizon{0.78f, 0.86f, 0.93f, 1};

// The field as tiles of packed sand, each a little lighter or darker, with a grass verge
// beyond; one mesh, so the whole ground is one draw.
std::shared_ptr<Mesh> GroundMesh() {
    using namespace FieldLayout;
    std::vector<Mesh::Part> parts;
    auto tile = Mesh::Plane(1, 1, 1);
    const float tileSize = 1.1f;
    for (int ix = -14; ix < 14; ++ix) {
        for (int iz = -8; iz < 34; ++iz) {
            const float x = (float(ix) + 0.5f) * tileSize, z = (float(iz) + 0.5f) * tileSize;
            const bool inField = std::abs(x) < kFieldHalfWidth && z > kFieldNearZ && z < kFieldFarZ + 2;
            const float v = Hash01(ix, iz);
            glm::vec4 c = inField ? glm::vec4(0.86f, 0.74f, 0.52f, 1) : glm::vec4(0.47f, 0.66f, 0.33f, 1);
            c = glm::vec4(glm::vec3(c) * (0.93f + 0.1f * v), 1);
            // A checker too faint to read as a board, but enough to show depth and motion.
            if (inField && ((ix + iz) & 1)) c = glm::vec4(glm::vec3(c) * 0.96f, 1);
            parts.push_back({tile, At({x, 0, z}, {}, {tileSize, 1, tileSize}), c});
        }
    }
    return Mesh::Merge(parts);
}

// Low stone walls with posts along both sides of the field, and a gate of posts at the far end.
std::shared_ptr<Mesh> EdgesMesh() {
    using namespace FieldLayout;
    std::vector<Mesh::Part> parts;
    const glm::vec4 stone{0.62f, 0.6f, 0.57f, 1}, cap{0.7f, 0.68f, 0.64f, 1};
    auto block = Mesh::Box({0.5f, 0.45f, 1.0f});
    for (int side : {-1, 1}) {
        const float x = float(side) * (kFieldHalfWidth + 0.35f);
        for (float z = kFieldNearZ; z < kFieldFarZ; z += 1.05f) {
            const float v = Hash01(int(z * 10), side);
            parts.push_back({block, At({x, 0.22f, z + 0.5f}, {0, (v - 0.5f) * 6, 0}), glm::vec4(glm::vec3(stone) * (0.9f + 0.2f * v), 1)});
        }
        for (float z = kFieldNearZ + 1; z < kFieldFarZ; z += 4.2f)
            parts.push_back({Mesh::Box({0.6f, 0.9f, 0.6f}), At({x, 0.45f, z}), cap});
    }
    return Mesh::Merge(parts);
}

// Trees and hills around the field, fading into the fog: the world goes on past the walls.
std::shared_ptr<Mesh> BackdropMesh() {
    using namespace FieldLayout;
    std::vector<Mesh::Part> parts;
    const glm::vec4 trunk{0.42f, 0.3f, 0.2f, 1}, leaves{0.27f, 0.5f, 0.26f, 1}, hill{0.4f, 0.58f, 0.34f, 1};
    auto crown = Mesh::Cone(0.9f, 2.2f, 7), stem = Mesh::Cylinder(0.15f, 0.8f, 5, false);
    for (int i = 0; i < 46; ++i) {
        const int side = i % 2 ? 1 : -1;
        const float x = float(side) * (kFieldHalfWidth + 1.6f + 5.5f * Hash01(i, 1));
        const float z = kFieldNearZ - 1.5f + (kFieldFarZ - kFieldNearZ + 14.0f) * Hash01(i, 2);
        const float s = 0.8f + 0.6f * Hash01(i, 3);
        parts.push_back({stem, At({x, 0.4f * s, z}, {}, glm::vec3(s)), trunk});
        parts.push_back({crown, At({x, 1.8f * s, z}, {0, 40.0f * Hash01(i, 4), 0}, glm::vec3(s)),
                         glm::vec4(glm::vec3(leaves) * (0.85f + 0.3f * Hash01(i, 5)), 1)});
    }
    for (int i = 0; i < 9; ++i) {
        const float x = -26.0f + 6.5f * float(i), r = 5.0f + 3.0f * Hash01(i, 7);
        parts.push_back({Mesh::Dome(r, 0, 10, 3), At({x, -0.5f, kFieldFarZ + 13.0f + 4.0f * Hash01(i, 8)}, {}, {1, 0.45f, 1}), hill});
    }
    return Mesh::Merge(parts);
}

}  // namespace

void BuildEnvironment() {
    using namespace FieldLayout;
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(kCameraPosition);
    cam->transform().SetEulerAngles({kCameraPitch, 0, 0});
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->backgroundColor = kSkyHorizon;
    camera->fieldOfView = kCameraFieldOfView;
    cam->AddComponent<CameraShake>();

    // Warm key light from above and behind the camera; the ambient stands in for the cool fill.
    platform::GameObject* sun = platform::GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, 25, 0});
    auto* light = sun->AddComponent<platform::Light>();
    light->color = {1.0f, 0.93f, 0.82f};
    light->intensity = 1.05f;
    platform::Light::SetAmbient({0.36f, 0.4f, 0.48f});

    // A cool sky over a pale horizon, and fog of that colour: the world fades out past the field
    // instead of ending in an edge.
    platform::SkyGradient sky;
    sky.enabled = true;
    sky.zenith = {0.3f, 0.55f, 0.9f};
    sky.horizon = {kSkyHorizon.r, kSkyHorizon.g, kSkyHorizon.b};
    sky.zenithHeight = 0.25f;
    platform::RenderSettings::SetSky(sky);
    platform::DistanceFog fog;
    fog.enabled = true;
    fog.start = 24;
    fog.end = 64;
    platform::RenderSettings::SetFog(fog);

    platform::GameObject* ground =
        ModelKit::Model("Ground", GroundMesh(), ModelKit::Lit("Ground", glm::vec4(1)), {0, 0, 0});
    ground->SetLayer(kGroundLayer);
    // A thin slab under the surface: what aiming rays hit.
    auto* groundBox = ground->AddComponent<platform::BoxCollider>();
    groundBox->SetSize({60, 0.2f, 80});
    groundBox->SetCenter({0, -0.1f, 10});

    ModelKit::Model("FieldEdges", EdgesMesh(), ModelKit::Lit("Stone", glm::vec4(1)), {0, 0, 0});
    ModelKit::Model("Backdrop", BackdropMesh(), ModelKit::Lit("Backdrop", glm::vec4(1)), {0, 0, 0});
}

}  // namespace Sources
