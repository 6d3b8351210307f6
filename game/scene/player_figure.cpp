/*
 * Models the player from primitives and animates him with pose functions instead of stored clips.
 * Build hangs the body under the root, a shoulder pivot under the body, and the arm and hand under
 * the shoulder, so turning the pivot swings the arm together with whatever is attached to the
 * hand. Controller receives references to the shoulder and body and moves just those two, which
 * leaves the root's position free for the caller.
 */
#include "game/scene/player_figure.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/scene/model_kit.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/blob_shadow.h"
#include "platform/scene/game_object.h"

namespace Sources::PlayerFigure {
namespace {

using ModelKit::At;
using platform::Mesh;

// Arm angles about x, degrees: positive swings the arm back and up, negative forward.
constexpr float kIdleArm = -35.0f;
constexpr float kWindUpArm = 150.0f;
constexpr float kFollowThroughArm = -95.0f;
// The throw's phase limits are fractions of this length: the wind-up ends after about 0.07 seconds
// and the whip after about 0.2.
constexpr float kThrowSeconds = 0.45f;

// The origin is on the ground between the boots, and the front is +z: the beard sits at z 0.1 and
// the cape at -0.23. Colours belong to the parts, which is why Build gives the merged mesh a white
// material.
std::shared_ptr<Mesh> BodyMesh() {
    const glm::vec4 tunic{0.2f, 0.42f, 0.75f, 1}, belt{0.35f, 0.22f, 0.12f, 1}, skin{0.96f, 0.78f, 0.62f, 1},
        boots{0.3f, 0.2f, 0.12f, 1}, trousers{0.3f, 0.3f, 0.36f, 1}, helmet{0.75f, 0.77f, 0.8f, 1},
        horn{0.97f, 0.93f, 0.82f, 1}, beard{0.85f, 0.45f, 0.15f, 1}, cape{0.82f, 0.18f, 0.16f, 1};
    std::vector<Mesh::Part> parts;
    for (int side : {-1, 1}) {
        parts.push_back({Mesh::Capsule(0.09f, 0.6f, 10), At({side * 0.12f, 0.33f, 0}), trousers});
        parts.push_back({Mesh::Box({0.16f, 0.1f, 0.24f}), At({side * 0.12f, 0.05f, 0.04f}), boots});
    }
    parts.push_back({Mesh::Capsule(0.24f, 0.75f, 14), At({0, 0.9f, 0}), tunic});
    parts.push_back({Mesh::Cylinder(0.25f, 0.08f, 14), At({0, 0.72f, 0}), belt});
    parts.push_back({Mesh::Box({0.46f, 0.7f, 0.04f}), At({0, 0.95f, -0.23f}, {-8, 0, 0}), cape});
    // Left arm hangs at the side; the right one is its own object so it can throw.
    parts.push_back({Mesh::Capsule(0.065f, 0.55f, 8), At({-0.3f, 1.0f, 0}, {0, 0, -12}), tunic});
    parts.push_back({Mesh::Sphere(0.19f, 14, 10), At({0, 1.5f, 0}), skin});
    parts.push_back({Mesh::Dome(0.15f, -0.02f, 12, 4), At({0, 1.39f, 0.1f}, {0, 0, 0}, {1, 0.9f, 0.8f}), beard});
    parts.push_back({Mesh::Dome(0.205f, -0.02f, 14, 5), At({0, 1.53f, 0}), helmet});
    // The angle changes sign with the side, so both horns tip outward.
    for (int side : {-1, 1})
        parts.push_back({Mesh::Cone(0.05f, 0.24f, 8), At({side * 0.22f, 1.66f, 0}, {0, 0, side * -55.0f}), horn});
    return Mesh::Merge(parts);
}

// Modelled hanging down from the origin, so a turn of the shoulder object pivots the arm at its
// top end.
std::shared_ptr<Mesh> ArmMesh() {
    const glm::vec4 tunic{0.2f, 0.42f, 0.75f, 1}, skin{0.96f, 0.78f, 0.62f, 1};
    return Mesh::Merge({{Mesh::Capsule(0.065f, 0.5f, 8), At({0, -0.22f, 0}), tunic},
                        {Mesh::Sphere(0.07f, 8, 6), At({0, -0.48f, 0}), skin}});
}

// Smoothstep for t from 0 to 1: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with no slope at either
// end, so the stages of the throw join without a jerk.
float Ease(float t) { return t * t * (3 - 2 * t); }

// The pose functions capture this figure's own transforms, so a controller must not be shared
// between figures. The references are checked at each use, in case an object is gone.
std::shared_ptr<platform::AnimatorController> Controller(platform::Ref<platform::Transform> shoulder,
                                                         platform::Ref<platform::Transform> body) {
    auto controller = std::make_shared<platform::AnimatorController>("Player");
    platform::AnimatorController::State idle;
    idle.name = "Idle";
    idle.length = 2.4f;
    idle.pose = [shoulder, body](platform::Animator&, const platform::AnimatorPose& pose) {
        const float wave = std::sin(pose.phase * 6.2831853f);
        if (platform::Transform* s = shoulder.get()) s->SetLocalEulerAngles({kIdleArm + 4 * wave, 0, 0});
        if (platform::Transform* b = body.get()) b->SetLocalPosition({0, 0.015f * wave, 0});
    };
    // A short wind-up, then the whip forward, the body leaning into it.
    platform::AnimatorController::State toss;
    toss.name = "Throw";
    toss.length = kThrowSeconds;
    toss.loop = false;
    toss.pose = [shoulder, body](platform::Animator&, const platform::AnimatorPose& pose) {
        const float t = std::min(1.0f, pose.phase);
        float arm;
        // Three eased stages, each starting at the angle where the one before ends. At t 0.075 the
        // wind-up is half done: -35 + 185 * 0.5 = 57.5 degrees; at t 0.3 the whip has reached
        // 27.5.
        if (t < 0.15f) arm = kIdleArm + (kWindUpArm - kIdleArm) * Ease(t / 0.15f);
        else if (t < 0.45f) arm = kWindUpArm + (kFollowThroughArm - kWindUpArm) * Ease((t - 0.15f) / 0.3f);
        else arm = kFollowThroughArm + (kIdleArm - kFollowThroughArm) * Ease((t - 0.45f) / 0.55f);
        // Peaks at 12 degrees when t is 0.3 and is back to about zero from 0.6 on. Idle does not
        // write the body's rotation, so a lean left over at the end would stay.
        const float lean = std::sin(std::min(1.0f, t / 0.6f) * 3.1415926f) * 12.0f;
        if (platform::Transform* s = shoulder.get()) s->SetLocalEulerAngles({arm, 0, 0});
        if (platform::Transform* b = body.get()) b->SetLocalEulerAngles({lean, 0, 0});
    };
    controller->AddState(idle);
    controller->AddState(toss);
    controller->AddAnyStateTransition("Throw", "throw", true);
    // The throw ends at kIdleArm, the middle of the idle sway, so the arm does not jump on return.
    controller->AddTransition("Throw", "Idle", "", 1.0f);
    return controller;
}

}  // namespace

Parts Build(glm::vec3 position) {
    Parts parts;
    parts.root = ModelKit::Empty("Player", position);
    platform::GameObject* body =
        ModelKit::Model("PlayerBody", BodyMesh(), ModelKit::Lit("PlayerBody", glm::vec4(1)), {}, &parts.root->transform());
    body->AddComponent<platform::BlobShadow>()->radius = 0.5f;
    platform::GameObject* shoulder = ModelKit::Empty("RightShoulder", {0.31f, 1.2f, 0}, &body->transform());
    ModelKit::Model("RightArm", ArmMesh(), ModelKit::Lit("PlayerArm", glm::vec4(1)), {}, &shoulder->transform());
    // Placed at the end of the arm, whose hand sphere is centred at -0.48.
    parts.hand = &ModelKit::Empty("RightHand", {0, -0.5f, 0.02f}, &shoulder->transform())->transform();
    parts.animator = parts.root->AddComponent<platform::Animator>();
    parts.animator->SetController(Controller(platform::Ref<platform::Transform>(&shoulder->transform()),
                                             platform::Ref<platform::Transform>(&body->transform())));
    return parts;
}

}  // namespace Sources::PlayerFigure
