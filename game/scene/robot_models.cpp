/*
 * Builds a robot's model from primitives and returns the measurements that the colliders, shields
 * and beam are fitted to. Build takes a kind's numbers from one switch, then makes the body, the
 * wings and the Animator in that order, as each step reads values set before it. Legs hang from
 * the root and wings from the body, so only the wings follow the body's bob and scale. Skins and
 * animator controllers sit in static tables by kind, so robots of one kind share them. The define
 * has to come before the includes, because GLM's gtx headers ask for it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "game/scene/robot_models.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "game/scene/model_kit.h"
#include "game/scene/robot_rig.h"
#include "platform/animation/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/game_object.h"

namespace Sources::RobotModels {
namespace {

using ModelKit::At;
using platform::Mesh;

const glm::vec4 kSteel{0.62f, 0.65f, 0.7f, 1}, kDark{0.3f, 0.32f, 0.36f, 1}, kJoint{0.45f, 0.47f, 0.5f, 1},
    kEye{1.0f, 0.95f, 0.85f, 1};

// One accent per kind, none of them the shields' blue or red nor the danger orange.
glm::vec4 Accent(e_RobotType type) {
    switch (type) {
        case e_RobotType::SpiderLittle: return {0.55f, 0.95f, 0.15f, 1};  // lime
        case e_RobotType::SpiderBig: return {0.68f, 0.3f, 0.95f, 1};      // violet
        case e_RobotType::InsectLittle: return {1.0f, 0.85f, 0.1f, 1};    // yellow
        case e_RobotType::InsectBig: return {1.0f, 0.35f, 0.7f, 1};       // pink
    }
    return glm::vec4(1);
}

// A bar of `thickness` from a to b (a cylinder along its length).
Mesh::Part Segment(glm::vec3 a, glm::vec3 b, float thickness, glm::vec4 color) {
    // The rod has diameter 1 and height 1, so scaling it by thickness and length gives the bar's
    // real size.
    static const auto rod = Mesh::Cylinder(0.5f, 1.0f, 6);
    const glm::vec3 d = b - a;
    // The two ends must differ: equal ones give length 0, and dividing by it leaves no usable
    // direction.
    const float length = glm::length(d);
    const glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), d / length);
    // Read from right to left: a vertex is scaled along the rod's own Y, then turned toward b,
    // then moved. The rod is centred on its origin, so it goes to the midpoint, not to a.
    glm::mat4 m = glm::translate(glm::mat4(1), (a + b) * 0.5f) * glm::mat4_cast(turn);
    return {rod, glm::scale(m, {thickness, length, thickness}), color};
}

// White, so the colours come from the mesh parts. One material serves the legs of every robot, and
// a change to it shows on all of them.
std::shared_ptr<platform::Material> Plain() {
    static const auto material = ModelKit::Lit("RobotParts", glm::vec4(1));
    return material;
}

// Mixes the accent toward white at 55% opacity: the little insect's yellow (1, 0.85, 0.1) becomes
// (1, 0.91, 0.46). Each call makes a new material.
std::shared_ptr<platform::Material> WingMaterial(e_RobotType type) {
    auto m = std::make_shared<platform::Material>("RobotWing", glm::vec4(glm::vec3(Accent(type)) * 0.6f + 0.4f, 0.55f),
                                                  platform::BlendMode::Transparent);
    m->emission = glm::vec3(Accent(type)) * 0.15f;
    return m;
}

// A leg from the hip outward (+X for the right side), knee up, foot on the ground.
std::shared_ptr<Mesh> LegMesh(float side, float reach, float hipHeight, float thickness, glm::vec4 accent) {
    // The hip is the mesh's origin, so turning the leg object swings the whole leg about it. The
    // foot lies hipHeight below, which reaches y = 0 once AddLegs places the hip at that height.
    const glm::vec3 hip{0, 0, 0}, knee{side * reach * 0.55f, hipHeight * 0.35f, 0}, foot{side * reach, -hipHeight, 0};
    return Mesh::Merge({
        Segment(hip, knee, thickness, kJoint),
        Segment(knee, foot, thickness * 0.8f, kSteel),
        {Mesh::Sphere(thickness * 0.75f, 8, 6), At(knee), accent},
        {Mesh::Cone(thickness * 0.6f, 0.08f, 6), At(foot + glm::vec3(0, 0.04f, 0), {180, 0, 0}), kDark},
    });
}

void AddLegs(RobotRig& rig, platform::GameObject& root, int pairs, float hipHeight, float hipX, float spanZ, float reach,
             float thickness, glm::vec4 accent) {
    const auto leg = [&](float side) {
        char key[160];
        // The key spells out every value LegMesh uses, so different legs never ask for the same
        // mesh. A new LegMesh parameter must join it. The pair count, hipX and spanZ only place
        // the legs and stay out.
        std::snprintf(key, sizeof key, "RobotLeg %g %g %g %g %g %g %g %g", side, reach, hipHeight, thickness, accent.r, accent.g,
                      accent.b, accent.a);
        return ModelKit::Shared(key, [&] { return LegMesh(side, reach, hipHeight, thickness, accent); });
    };
    auto right = leg(1), left = leg(-1);
    for (int i = 0; i < pairs; ++i) {
        // Spreads the pairs evenly from front to back: three over a span of 0.6 stand at 0.3, 0
        // and -0.3. A single pair sits at 0, which also avoids dividing by zero.
        const float z = pairs == 1 ? 0 : spanZ * (0.5f - float(i) / float(pairs - 1));
        for (int s : {1, -1}) {
            platform::GameObject* hip = ModelKit::Model("Leg", s > 0 ? right : left, Plain(),
                                                        {float(s) * hipX, hipHeight, z}, &root.transform());
            // Legs fan out a little from front to back.
            hip->transform().SetLocalEulerAngles({0, float(s) * 18.0f * (float(i) - float(pairs - 1) * 0.5f), 0});
            // Alternating groups, as insects and spiders step: diagonal neighbours together.
            const float phase = ((i + (s > 0 ? 0 : 1)) % 2) * 0.5f;
            // With three pairs the right legs get phases 0, 0.5, 0 and the left ones 0.5, 0, 0.5,
            // so two groups of three step half a cycle apart. PoseLegs adds this phase to the
            // walk's own and mirrors the swing by the side.
            rig.legs.push_back({platform::Ref<platform::Transform>(&hip->transform()), float(s), phase});
        }
    }
}

// Position and size are in the body's space, so bodyScale enlarges them too: the little insect's
// 0.55 wing spans 0.77 at its scale of 1.4.
void AddWings(RobotRig& rig, platform::GameObject& body, e_RobotType type, glm::vec3 at, glm::vec2 size, float period,
              float phase) {
    auto material = WingMaterial(type);
    for (int s : {1, -1}) {
        char key[96];
        // The kind stands for the accent colour here, since the mesh takes it from Accent(type).
        std::snprintf(key, sizeof key, "RobotWing %d %d %g %g", static_cast<int>(type), s, size.x, size.y);
        auto mesh = ModelKit::Shared(key, [&] {
            // The panel is shifted outward by half its length, so its inner edge lies near the
            // origin. PoseWings rolls the object about that point, and the wing flaps from its
            // root instead of spinning about its middle.
            return Mesh::Merge({
                {Mesh::Box({size.x, 0.02f, size.y}), At({float(s) * size.x * 0.5f, 0, 0}, {0, float(s) * -12.0f, 0}), glm::vec4(1)},
                {Mesh::Box({size.x * 0.9f, 0.03f, 0.03f}), At({float(s) * size.x * 0.45f, 0.01f, size.y * 0.3f}, {0, float(s) * -12.0f, 0}),
                 glm::vec4(glm::vec3(Accent(type)), 1)},
            });
        });
        platform::GameObject* wing = ModelKit::Model("Wing", mesh, material, {float(s) * at.x, at.y, at.z}, &body.transform());
        rig.wings.push_back({platform::Ref<platform::Transform>(&wing->transform()), float(s), period, phase});
    }
}

// Coordinates are relative to the body's rest point, not the ground. The gun tube, centred at z
// 0.52 and 0.22 long, ends at 0.63, so moving it means moving shape.barrel (z 0.62) in Build as
// well.
std::shared_ptr<Mesh> SpiderLittleBody(glm::vec4 a) {
    return Mesh::Merge({
        {Mesh::Sphere(0.34f, 16, 10), At({0, 0, 0}, {}, {1.0f, 0.55f, 1.15f}), kSteel},
        {Mesh::Dome(0.26f, 0, 14, 5), At({0, 0.1f, -0.05f}, {}, {1, 0.7f, 1}), a},
        {Mesh::Sphere(0.17f, 12, 8), At({0, 0.02f, 0.33f}), kDark},
        {Mesh::Sphere(0.07f, 8, 6), At({0.07f, 0.06f, 0.45f}), kEye},
        {Mesh::Sphere(0.07f, 8, 6), At({-0.07f, 0.06f, 0.45f}), kEye},
        {Mesh::Cylinder(0.035f, 0.22f, 6), At({0, 0.0f, 0.52f}, {90, 0, 0}), kDark},
        {Mesh::Box({0.5f, 0.04f, 0.08f}), At({0, 0.18f, -0.2f}), a},
    });
}

std::shared_ptr<Mesh> SpiderBigBody(glm::vec4 a) {
    std::vector<Mesh::Part> parts = {
        {Mesh::Box({0.82f, 0.38f, 0.95f}), At({0, 0, 0}), kSteel},
        {Mesh::Box({0.9f, 0.1f, 1.0f}), At({0, -0.2f, 0}), kDark},
        {Mesh::Box({0.55f, 0.08f, 0.7f}), At({0, 0.23f, -0.05f}), a},
        {Mesh::Cylinder(0.26f, 0.22f, 12), At({0, 0.36f, 0.05f}), kJoint},
        {Mesh::Box({0.2f, 0.12f, 0.08f}), At({0, 0.05f, 0.5f}), kDark},
        {Mesh::Box({0.08f, 0.06f, 0.04f}), At({0.12f, 0.07f, 0.53f}), a},
        {Mesh::Box({0.08f, 0.06f, 0.04f}), At({-0.12f, 0.07f, 0.53f}), a},
    };
    for (int s : {1, -1}) {
        parts.push_back({Mesh::Cylinder(0.06f, 0.55f, 8), At({float(s) * 0.12f, 0.4f, 0.38f}, {90, 0, 0}), kDark});
        parts.push_back({Mesh::Cylinder(0.075f, 0.08f, 8), At({float(s) * 0.12f, 0.4f, 0.66f}, {90, 0, 0}), a});
    }
    return Mesh::Merge(parts);
}

// The thin legs here are part of the body mesh and not in the rig's leg list, so they hang still
// and move only with the body.
std::shared_ptr<Mesh> InsectLittleBody(glm::vec4 a) {
    return Mesh::Merge({
        {Mesh::Capsule(0.14f, 0.55f, 12), At({0, 0, -0.05f}, {90, 0, 0}), kSteel},
        {Mesh::Sphere(0.16f, 12, 8), At({0, -0.02f, -0.32f}, {}, {1, 0.9f, 1.3f}), a},
        {Mesh::Sphere(0.14f, 12, 8), At({0, 0.03f, 0.28f}), kDark},
        {Mesh::Sphere(0.08f, 8, 6), At({0.08f, 0.07f, 0.36f}), a},
        {Mesh::Sphere(0.08f, 8, 6), At({-0.08f, 0.07f, 0.36f}), a},
        {Mesh::Cone(0.05f, 0.18f, 6), At({0, -0.02f, -0.56f}, {-90, 0, 0}), kDark},
        Segment({0.04f, 0.12f, 0.32f}, {0.14f, 0.32f, 0.42f}, 0.025f, kDark),
        Segment({-0.04f, 0.12f, 0.32f}, {-0.14f, 0.32f, 0.42f}, 0.025f, kDark),
        Segment({0.06f, -0.1f, 0.1f}, {0.16f, -0.32f, 0.14f}, 0.03f, kJoint),
        Segment({-0.06f, -0.1f, 0.1f}, {-0.16f, -0.32f, 0.14f}, 0.03f, kJoint),
    });
}

std::shared_ptr<Mesh> InsectBigBody(glm::vec4 a) {
    std::vector<Mesh::Part> parts = {
        {Mesh::Sphere(0.22f, 14, 10), At({0, 0, 0.1f}, {}, {1, 0.9f, 1.1f}), kSteel},
        {Mesh::Sphere(0.2f, 14, 10), At({0, -0.02f, -0.25f}, {}, {1, 0.85f, 1.1f}), a},
        {Mesh::Sphere(0.17f, 12, 8), At({0, -0.05f, -0.55f}, {}, {1, 0.85f, 1.2f}), kSteel},
        {Mesh::Sphere(0.11f, 10, 8), At({0, -0.08f, -0.8f}), a},
        {Mesh::Cone(0.06f, 0.25f, 6), At({0, -0.1f, -0.98f}, {-100, 0, 0}), kDark},
        {Mesh::Sphere(0.16f, 12, 8), At({0, 0.02f, 0.42f}), kDark},
        {Mesh::Sphere(0.07f, 8, 6), At({0.09f, 0.07f, 0.53f}), kEye},
        {Mesh::Sphere(0.07f, 8, 6), At({-0.09f, 0.07f, 0.53f}), kEye},
        {Mesh::Cylinder(0.045f, 0.3f, 6), At({0, -0.08f, 0.62f}, {90, 0, 0}), a},
    };
    for (int s : {1, -1}) {
        parts.push_back(Segment({float(s) * 0.06f, -0.05f, 0.56f}, {float(s) * 0.14f, -0.12f, 0.72f}, 0.04f, kDark));
        for (int i = 0; i < 3; ++i) {
            // Three dangling legs a side, at z 0.2, 0.05 and -0.1, fixed into the body mesh like
            // the little insect's.
            const float z = 0.2f - 0.15f * float(i);
            parts.push_back(Segment({float(s) * 0.15f, -0.12f, z}, {float(s) * 0.3f, -0.42f, z + 0.05f}, 0.035f, kJoint));
        }
    }
    return Mesh::Merge(parts);
}

}  // namespace

// The list is filled on the first call for a kind and not changed here afterwards, so the returned
// reference stays good for the whole run.
const std::vector<std::shared_ptr<platform::Material>>& Skins(e_RobotType type) {
    static std::vector<std::shared_ptr<platform::Material>> skins[4];
    // The kind's number is the index, so the kinds must be numbered 0 to 3. A fifth kind needs a
    // larger array here and in Build's controllers.
    auto& list = skins[static_cast<int>(type)];
    if (list.empty()) {
        // Metals of a slightly different sheen, so a landing does not look cloned.
        for (glm::vec4 tint : {glm::vec4(1, 1, 1, 1), glm::vec4(0.92f, 0.95f, 1.0f, 1), glm::vec4(1.0f, 0.96f, 0.9f, 1)})
            list.push_back(ModelKit::Lit("RobotSkin" + std::to_string(static_cast<int>(type)), tint));
    }
    return list;
}

// The root must not carry a RobotRig or Animator yet, as both are added here. The rig belongs on
// the same object as the Animator, because each state's pose looks it up there.
Shape Build(e_RobotType type, platform::GameObject& root, platform::GameObject*& bodyObject) {
    auto* rig = root.AddComponent<RobotRig>();
    Shape shape;
    shape.accent = Accent(type);
    const glm::vec4 a = shape.accent;
    std::shared_ptr<Mesh> bodyMesh;
    switch (type) {
        case e_RobotType::SpiderLittle:
            // The key names no colour, which works because a kind has just one accent.
            bodyMesh = ModelKit::Shared("SpiderLittleBody", [&] { return SpiderLittleBody(a); });
            rig->bodyRest = {0, 0.42f, 0};
            // Hips 0.22 out plus a reach of 0.55 put the feet 0.77 from the middle, well past the
            // 0.4 half width of bodySize: the box covers the body, not the legs.
            AddLegs(*rig, root, 2, 0.42f, 0.22f, 0.36f, 0.55f, 0.06f, a);
            shape.bodyCenter = {0, 0.4f, 0.05f};
            shape.bodySize = {0.8f, 0.6f, 0.85f};
            shape.barrel = {0, 0.42f, 0.62f};
            shape.shieldCenter = {0, 0.05f, 0.3f};
            shape.shieldRadius = 0.72f;
            shape.stepSeconds = 0.55f;
            break;
        case e_RobotType::SpiderBig:
            bodyMesh = ModelKit::Shared("SpiderBigBody", [&] { return SpiderBigBody(a); });
            rig->bodyRest = {0, 0.72f, 0};
            rig->stride = 16;
            rig->lift = 14;
            AddLegs(*rig, root, 3, 0.6f, 0.38f, 0.6f, 0.6f, 0.1f, a);
            shape.bodyCenter = {0, 0.6f, 0.05f};
            shape.bodySize = {1.0f, 1.1f, 1.05f};
            shape.barrel = {0, 1.12f, 0.72f};
            shape.shieldCenter = {0, 0.05f, 0.3f};
            shape.shieldRadius = 0.95f;
            shape.stepSeconds = 0.8f;
            break;
        case e_RobotType::InsectLittle:
            bodyMesh = ModelKit::Shared("InsectLittleBody", [&] { return InsectLittleBody(a); });
            rig->bodyRest = {0, 0.75f, 0};
            // Scales the body mesh and wings only. The Shape values below are in the root's space
            // and don't pass through it, so a new scale means adjusting them by hand.
            rig->bodyScale = 1.4f;
            rig->flying = true;
            rig->bob = 0.05f;
            shape.bodyCenter = {0, 0.7f, 0};
            shape.bodySize = {0.9f, 0.7f, 1.2f};
            shape.barrel = {0, 0.8f, 0.68f};
            shape.shieldCenter = {0, 0.35f, 0.25f};
            shape.shieldRadius = 0.8f;
            shape.stepSeconds = 1.0f;
            break;
        case e_RobotType::InsectBig:
            bodyMesh = ModelKit::Shared("InsectBigBody", [&] { return InsectBigBody(a); });
            rig->bodyRest = {0, 0.95f, 0};
            rig->bodyScale = 1.25f;
            rig->flying = true;
            rig->bob = 0.06f;
            shape.bodyCenter = {0, 0.9f, -0.15f};
            shape.bodySize = {1.0f, 0.9f, 1.7f};
            shape.barrel = {0, 0.86f, 0.95f};
            shape.shieldCenter = {0, 0.5f, 0.25f};
            shape.shieldRadius = 1.0f;
            shape.stepSeconds = 1.3f;
            break;
    }
    // Reads bodyRest, so it has to follow the switch. The first skin is only the starting
    // material.
    bodyObject = ModelKit::Model("Body", bodyMesh, Skins(type).front(), rig->bodyRest, &root.transform());
    rig->body = platform::Ref<platform::Transform>(&bodyObject->transform());
    // PoseBody works the scale out again from bodyScale at each pose, so a size set directly on
    // this transform doesn't last.
    bodyObject->transform().SetLocalScale(glm::vec3(rig->bodyScale));
    if (type == e_RobotType::InsectLittle) AddWings(*rig, *bodyObject, type, {0.08f, 0.12f, 0.05f}, {0.55f, 0.28f}, 0.07f, 0);
    if (type == e_RobotType::InsectBig) {
        AddWings(*rig, *bodyObject, type, {0.12f, 0.18f, 0.15f}, {0.7f, 0.32f}, 0.09f, 0);
        // The rear pair beats with the same period but half a beat later, so it is down while the
        // front pair is up.
        AddWings(*rig, *bodyObject, type, {0.12f, 0.16f, -0.15f}, {0.55f, 0.26f}, 0.09f, 0.5f);
    }
    auto* animator = root.AddComponent<platform::Animator>();
    static std::shared_ptr<platform::AnimatorController> controllers[4];
    auto& controller = controllers[static_cast<int>(type)];
    // Made once per kind, with the step time of the first robot built. Sharing works because the
    // controller holds no robot: each pose finds its rig through the animator that plays it.
    if (!controller) controller = RobotRig::MakeController("Robot" + std::to_string(static_cast<int>(type)), shape.stepSeconds);
    animator->SetController(controller);
    return shape;
}

}  // namespace Sources::RobotModels
