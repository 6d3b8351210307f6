#pragma once
// The moving parts of one robot model and how each animator state poses them: legs that step
// in alternating groups, a body that bobs and leans into its walk, wings that beat, a recoil on
// each shot and a slump on death. Content only: the robot's behaviour never reads it.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/scene/script.h"

namespace Sources {

class RobotRig : public platform::Script {
public:
    struct Leg {
        platform::Ref<platform::Transform> hip;
        /// +1 on the robot's right, -1 on its left.
        float side = 1;
        /// Where in the step cycle this leg is, 0..1.
        float phase = 0;
    };
    struct Wing {
        platform::Ref<platform::Transform> root;
        float side = 1;
        /// Seconds of one beat.
        float period = 0.08f;
        float phase = 0;
    };

    platform::Ref<platform::Transform> body;
    glm::vec3 bodyRest{0.0f};
    /// The body's size at rest.
    float bodyScale = 1;
    std::vector<Leg> legs;
    std::vector<Wing> wings;
    /// Degrees a leg swings forward and back, and lifts, in a step.
    float stride = 22;
    float lift = 18;
    /// How high the body bobs in a walk or a hover, in units.
    float bob = 0.03f;
    bool flying = false;

    void PoseWalk(const platform::AnimatorPose& pose);
    void PoseIdle(const platform::AnimatorPose& pose);
    void PoseAttack(const platform::AnimatorPose& pose);
    void PoseDie(const platform::AnimatorPose& pose);

    /// The four states the robot triggers, "Walk" first (the state a reset robot starts in).
    static std::shared_ptr<platform::AnimatorController> MakeController(const std::string& name, float stepSeconds);

protected:
    /// A robot coming back from its pool grows into view instead of popping up.
    void OnEnable() override { m_appear = 0; }

private:
    void PoseBody(glm::vec3 offset, glm::vec3 eulerDegrees, float scale = 1);
    void PoseLegs(float phase, float strideFactor, float spread);
    void PoseWings(float time, float openness);

    // Legs standing still need posing once, not every frame.
    bool m_legsAtRest = false;
    float m_appear = 1;
};

}  // namespace Sources
