/*
 * Assembles a complete robot on a root object and wraps that work in a prefab. RobotModels::Build
 * runs first, and the Shape it returns sizes and places the body volume, laser, shields, ray
 * points and shadow, so a change to a model's numbers carries through to them. The remaining steps
 * add components to the root or to its children and link them through Ref fields, each made before
 * the component that refers to it. Make only stores the kind and the layer; the building happens
 * in the function it gives the prefab.
 */
#include "game/scene/robot_prefabs.h"

#include <cmath>

#include "game/enemies/enemy.h"
#include "game/enemies/enemy_skin.h"
#include "game/enemies/shield.h"
#include "game/enemies/shields_controller.h"
#include "game/scene/field_layout.h"
#include "game/scene/model_kit.h"
#include "game/scene/robot_models.h"
#include "game/scene/shield_flash.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"

namespace Sources::RobotPrefabs {
namespace {

using ModelKit::At;
using platform::GameObject;
using platform::Mesh;

constexpr float kTau = 6.2831853f;

// Blue: a smooth dome with horizontal bands. Red: a dome studded with spikes and ribbed from
// the top. Told apart by their outline as well as their colour.
std::shared_ptr<Mesh> ShieldPattern(bool red, float r) {
    std::vector<Mesh::Part> parts;
    if (!red) {
        for (float h : {0.2f, 0.5f, 0.78f}) {
            // The radius of a sphere's cross-section at height h * r, which keeps each ring on the
            // dome's surface. At h = 0.5 it is 0.87 of r. Values of h above 1 would put a negative
            // number under the root.
            const float ring = r * std::sqrt(1 - h * h);
            parts.push_back({Mesh::Torus(ring, 0.025f, 28, 5), At({0, h * r, 0}), glm::vec4(0.75f, 0.9f, 1.0f, 1)});
        }
        return Mesh::Merge(parts);
    }
    for (int i = 0; i < 8; ++i) {
        const float a = kTau * float(i) / 8;
        for (float e : {0.35f, 0.75f}) {
            // Turns a fraction of the quarter circle into an angle above the base: 0.35 gives 31.5
            // degrees and 0.75 gives 67.5. With eight directions around, that makes sixteen
            // spikes.
            const float elevation = e * kTau / 4;
            const glm::vec3 n{std::cos(a) * std::cos(elevation), std::sin(elevation), std::sin(a) * std::cos(elevation)};
            const glm::vec3 at = n * r;
            // A cone's tip points along +Y: turn it out along the dome's normal.
            const float pitch = glm::degrees(std::acos(n.y));
            // Pitch leans the tip from +Y toward +Z, and yaw swings that lean round to the spike's
            // side. For the first lower spike, facing +X, the pitch is 58.5 degrees and the yaw
            // 90.
            const float yaw = glm::degrees(std::atan2(n.x, n.z));
            parts.push_back({Mesh::Cone(0.07f, 0.18f, 5), At(at, {pitch, yaw, 0}), glm::vec4(1.0f, 0.75f, 0.55f, 1)});
        }
    }
    parts.push_back({Mesh::Sphere(0.08f, 8, 6), At({0, r, 0}), glm::vec4(1.0f, 0.75f, 0.55f, 1)});
    return Mesh::Merge(parts);
}

// Both shields of a robot go through here with the same Shape, so they share one centre and radius
// and differ in colour, pattern and m_stableShield.
Shield* AddShield(GameObject& root, bool red, const RobotModels::Shape& shape) {
    GameObject* obj = ModelKit::Empty(red ? "ShieldRed" : "ShieldBlue", shape.shieldCenter, &root.transform());
    obj->SetLayer(FieldLayout::kRobotLayer);
    const glm::vec4 colour = red ? glm::vec4(1.0f, 0.12f, 0.1f, 0.38f) : glm::vec4(0.15f, 0.45f, 1.0f, 0.38f);
    // Made anew on each call, so a change to this material, such as a flash, stays with the shield
    // built here.
    auto domeMaterial = std::make_shared<platform::Material>(red ? "ShieldRed" : "ShieldBlue", colour,
                                                             platform::BlendMode::Transparent);
    const std::string size = std::to_string(shape.shieldRadius);
    // The key holds only the radius, because the red and blue domes have the same form. The
    // patterns differ in form, so their keys carry the colour as well.
    GameObject* dome = ModelKit::Model("Dome", ModelKit::Shared("ShieldDome " + size, [&] { return Mesh::Dome(shape.shieldRadius, 0, 24, 8); }),
                                       domeMaterial, {}, &obj->transform());
    auto patternMaterial = ModelKit::Lit("ShieldPattern", glm::vec4(1));
    patternMaterial->emission = glm::vec3(colour) * 0.5f;
    ModelKit::Model("Pattern", ModelKit::Shared(std::string(red ? "ShieldPatternRed " : "ShieldPatternBlue ") + size,
                                                [&] { return ShieldPattern(red, shape.shieldRadius); }),
                    patternMaterial, {}, &obj->transform());
    auto* volume = obj->AddComponent<platform::SphereCollider>();
    // The collider is a full sphere around the dome's base point, while the pattern covers just
    // the upper half, so the volume also reaches below what is drawn.
    volume->SetRadius(shape.shieldRadius);
    volume->SetIsTrigger(true);
    auto* shield = obj->AddComponent<Shield>();
    // A mask has one bit per layer, so the layer's number must be shifted, not passed as it is.
    shield->m_axeLayer = platform::LayerMask(1 << FieldLayout::kAxeLayer);
    // The red shield never breaks: it guards the front, and only an axe coming from behind or
    // an annihilation gets through.
    shield->m_stableShield = red;
    auto* flash = obj->AddComponent<ShieldFlash>();
    flash->m_axeLayer = shield->m_axeLayer;
    flash->m_dome = platform::Ref<platform::MeshRenderer>(dome->GetComponent<platform::MeshRenderer>());
    // Switched off last, once everything is attached: a new robot starts with both shields down,
    // and ShieldsController still holds references to them.
    obj->SetActive(false);
    return shield;
}

// Makes an empty child of the root, with its position in the root's space. As it isn't under the
// body, it follows the robot's movement and turning but not the body's bob, recoil or slump, which
// keeps aim and probes steady.
platform::Ref<platform::Transform> Point(GameObject& root, const char* name, glm::vec3 at) {
    GameObject* p = ModelKit::Empty(name, at, &root.transform());
    return platform::Ref<platform::Transform>(&p->transform());
}

void BuildRobot(e_RobotType type, GameObject& root) {
    GameObject* body = nullptr;
    // Must come first: it fills body and shape, and adds the Animator that Enemy is given further
    // down.
    const RobotModels::Shape shape = RobotModels::Build(type, root, body);

    auto* rb = root.AddComponent<platform::Rigidbody>();
    // Kinematic, so forces and collisions don't push the robot; its movement has to come from
    // code.
    rb->SetIsKinematic(true);
    auto* volume = root.AddComponent<platform::BoxCollider>();
    volume->SetCenter(shape.bodyCenter);
    volume->SetSize(shape.bodySize);
    volume->SetIsTrigger(true);

    auto* laser = ModelKit::Empty("Laser", shape.barrel, &root.transform())->AddComponent<platform::LineRenderer>();
    // Thick and hot, white-orange at the barrel burning to red: the one thing on the field that
    // says "this robot is shooting you". Drawn over the scene, so neither the warrior nor the
    // home's roof hides a shot.
    laser->startWidth = 0.26f;
    laser->endWidth = 0.16f;
    laser->startColor = {1.0f, 0.85f, 0.45f, 1};
    laser->endColor = {1.0f, 0.18f, 0.05f, 0.95f};
    // The line's points are read as world positions, so the child's place at the barrel doesn't
    // shift them. Both ends must be given in world space.
    laser->useWorldSpace = true;
    laser->drawOnTop = true;
    laser->SetEnabled(false);

    auto* shields = root.AddComponent<ShieldsController>();
    shields->m_blueShield = platform::Ref<Shield>(AddShield(root, false, shape));
    shields->m_redShield = platform::Ref<Shield>(AddShield(root, true, shape));

    auto* enemy = root.AddComponent<Enemy>();
    enemy->m_type = type;
    // RobotModels::Build sets the rig's own flying flag separately, so a new flying kind has to be
    // added in both places.
    enemy->m_isFlyEnemy = type == e_RobotType::InsectLittle || type == e_RobotType::InsectBig;
    // Big robots stride a little faster, so a landing spreads out on its way in.
    enemy->m_additiveSpeed = type == e_RobotType::SpiderBig ? 0.1f : type == e_RobotType::InsectBig ? 0.15f : 0.0f;
    enemy->m_animator = platform::Ref<platform::Animator>(root.GetComponent<platform::Animator>());
    enemy->m_fireSound = "LaserShot";
    enemy->m_lrLaser = platform::Ref<platform::LineRenderer>(laser);
    enemy->m_barrelLaser = Point(root, "Barrel", shape.barrel);
    using FieldLayout::kAxeLayer, FieldLayout::kBarricadeLayer, FieldLayout::kObstacleLayer, FieldLayout::kRobotLayer;
    // Robots count as obstacles to each other, so the probes also notice a robot ahead. The
    // barricade is in this mask and in its own below.
    enemy->m_obstacleLayer = platform::LayerMask((1 << kObstacleLayer) | (1 << kRobotLayer) | (1 << kBarricadeLayer));
    enemy->m_barricadeLayer = platform::LayerMask(1 << kBarricadeLayer);
    enemy->m_axeLayer = platform::LayerMask(1 << kAxeLayer);
    enemy->m_rigidbody = platform::Ref<platform::Rigidbody>(rb);
    enemy->m_effectsOffset = {0, shape.bodyCenter.y, 0};
    enemy->m_shieldsController = platform::Ref<ShieldsController>(shields);
    enemy->m_boxCollider = platform::Ref<platform::BoxCollider>(volume);
    // Rays start just inside the body's front face, so the robot never sees itself.
    const glm::vec3 half = shape.bodySize * 0.5f;
    // For the little spider, 0.8 by 0.6 by 0.85 around (0, 0.4, 0.05), front is 0.425. The corner
    // rays then start at heights 0.22 and 0.58, 0.28 to either side.
    const float front = shape.bodyCenter.z + half.z - 0.05f;
    const float lowY = shape.bodyCenter.y - half.y * 0.6f, highY = shape.bodyCenter.y + half.y * 0.6f;
    const float side = half.x * 0.7f;
    enemy->m_raycastLaserPoint = Point(root, "RayBeam", {0, shape.bodyCenter.y, front});
    enemy->m_raycastTopRightPoint = Point(root, "RayTopRight", {side, highY, front});
    enemy->m_raycastTopLeftPoint = Point(root, "RayTopLeft", {-side, highY, front});
    enemy->m_raycastBottomRightPoint = Point(root, "RayBottomRight", {side, lowY, front});
    enemy->m_raycastBottomLeftPoint = Point(root, "RayBottomLeft", {-side, lowY, front});

    auto* skin = root.AddComponent<EnemySkin>();
    // Only the body's renderer is handed over. Legs and wings have materials of their own, so a
    // change of skin leaves them as they are.
    skin->m_meshRenderer = platform::Ref<platform::MeshRenderer>(body->GetComponent<platform::MeshRenderer>());
    skin->m_materials = RobotModels::Skins(type);

    // Soft and round under the body; a flyer's fades and widens with its height.
    auto* shadow = root.AddComponent<platform::BlobShadow>();
    // Taken from the longer horizontal side: 0.66 for the little spider (0.85 deep), 1.17 for the
    // big insect (1.7 long).
    shadow->radius = 0.6f * std::max(shape.bodySize.x, shape.bodySize.z) + 0.15f;
    shadow->fadeHeight = 4.0f;
}

const char* NameOf(e_RobotType type) {
    switch (type) {
        case e_RobotType::SpiderLittle: return "SpiderLittle";
        case e_RobotType::SpiderBig: return "SpiderBig";
        case e_RobotType::InsectLittle: return "InsectLittle";
        case e_RobotType::InsectBig: return "InsectBig";
    }
    return "Robot";
}

}  // namespace

std::shared_ptr<platform::Prefab> Make(e_RobotType type) {
    // The kind is captured by value, because the prefab keeps this function after Make has
    // returned.
    auto prefab = std::make_shared<platform::Prefab>(NameOf(type), [type](GameObject& root) { BuildRobot(type, root); });
    prefab->layer = FieldLayout::kRobotLayer;
    return prefab;
}

}  // namespace Sources::RobotPrefabs
