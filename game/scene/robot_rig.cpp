#include "game/scene/robot_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

constexpr float kTau = 6.2831853f;

glm::quat Euler(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

// The rig of the animator's own object: content hands every state's pose to it.
template <void (RobotRig::*Pose)(const platform::AnimatorPose&)>
platform::AnimatorController::PoseFn PoseOf() {
    return [](platform::Animator& animator, const platform::AnimatorPose& pose) {
        if (auto* rig = animator.gameObject()->GetComponent<RobotRig>()) (rig->*Pose)(pose);
    };
}

}  // namespace

std::shared_ptr<platform::AnimatorController> RobotRig::MakeController(const std::string& name, float stepSeconds) {
    auto c = std::make_shared<platform::AnimatorController>(name);
    c->AddState({"Walk", stepSeconds, true, 1.0f, PoseOf<&RobotRig::PoseWalk>(), {}});
    c->AddState({"Idle", 1.6f, true, 1.0f, PoseOf<&RobotRig::PoseIdle>(), {}});
    c->AddState({"Attack", 0.25f, false, 1.0f, PoseOf<&RobotRig::PoseAttack>(), {}});
    c->AddState({"Die", 2.0f, false, 1.0f, PoseOf<&RobotRig::PoseDie>(), {}});
    c->SetDefaultState("Walk");
    c->AddAnyStateTransition("Walk", "Walk");
    c->AddAnyStateTransition("Idle", "Idle");
    // Every shot recoils anew, even one right after another.
    c->AddAnyStateTransition("Attack", "Attack", true);
    c->AddAnyStateTransition("Die", "Die");
    c->AddTransition("Attack", "Idle", "", 1.0f);
    return c;
}

void RobotRig::PoseWalk(const platform::AnimatorPose& pose) {
    const float p = pose.phase;
    if (flying) {
        PoseBody({0, bob * 2 * std::sin(kTau * p), 0}, {10, 0, 3 * std::sin(kTau * p)});
    } else {
        // Two bobs a cycle, one per step of each leg group, and a lean into the walk.
        PoseBody({0, bob * std::abs(std::sin(kTau * p)), 0}, {7, 0, 2.5f * std::sin(kTau * p)});
    }
    PoseLegs(p, 1, 0);
    PoseWings(pose.time, 1);
}

void RobotRig::PoseIdle(const platform::AnimatorPose& pose) {
    const float breathe = std::sin(kTau * pose.phase);
    PoseBody({0, (flying ? bob * 1.5f : bob * 0.4f) * breathe, 0}, {0, 0, 0});
    PoseLegs(0, 0, 0);
    PoseWings(pose.time, 1);
}

void RobotRig::PoseAttack(const platform::AnimatorPose& pose) {
    const float kick = 1 - pose.phase;
    PoseBody({0, 0, -0.08f * kick}, {-9 * kick, 0, 0});
    PoseLegs(0, 0, 0);
    PoseWings(pose.time, 1);
}

void RobotRig::PoseDie(const platform::AnimatorPose& pose) {
    // A slump in the first half; then it sinks and shrinks toward the explosion.
    const float slump = std::min(pose.phase * 2, 1.0f);
    const float sink = std::max(pose.phase * 2 - 1, 0.0f);
    const float drop = flying ? -bodyRest.y * 0.7f * slump : -bodyRest.y * 0.45f * slump;
    PoseBody({0, drop - 0.1f * sink, 0}, {12 * slump, 0, 24 * slump}, 1 - 0.35f * sink);
    PoseLegs(0, 0, slump);
    PoseWings(0, 1 - slump);
}

void RobotRig::PoseBody(glm::vec3 offset, glm::vec3 eulerDegrees, float scale) {
    platform::Transform* t = body.get();
    if (t == nullptr) return;
    t->SetLocalPosition(bodyRest + offset);
    t->SetLocalRotation(Euler(eulerDegrees));
    // Only a dying robot shrinks: leave the scale alone otherwise, each change re-poses the subtree.
    if (m_appear < 1) m_appear = std::min(1.0f, m_appear + platform::Time::deltaTime() / 0.3f);
    const float grow = 1 - (1 - m_appear) * (1 - m_appear);  // eased out
    const glm::vec3 size(scale * bodyScale * grow);
    if (t->localScale() != size) t->SetLocalScale(size);
}

void RobotRig::PoseLegs(float phase, float strideFactor, float spread) {
    const bool atRest = strideFactor == 0 && spread == 0;
    if (atRest && m_legsAtRest) return;
    m_legsAtRest = atRest;
    for (const Leg& leg : legs) {
        platform::Transform* hip = leg.hip.get();
        if (hip == nullptr) continue;
        const float a = kTau * (phase + leg.phase);
        const float swing = stride * strideFactor * std::sin(a);
        // The foot leaves the ground on the forward half of its swing only.
        const float up = lift * strideFactor * std::max(0.0f, std::cos(a));
        hip->SetLocalRotation(Euler({0, -swing * leg.side, leg.side * (up - 30 * spread)}));
    }
}

void RobotRig::PoseWings(float time, float openness) {
    for (const Wing& wing : wings) {
        platform::Transform* root = wing.root.get();
        if (root == nullptr) continue;
        const float beat = openness > 0 ? std::sin(kTau * (time / wing.period + wing.phase)) : 0.0f;
        const float angle = openness * (15 + 40 * beat) - (1 - openness) * 35;
        root->SetLocalRotation(Euler({0, 0, wing.side * angle}));
    }
}

}  // namespace Sources
