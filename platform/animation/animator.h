#pragma once
// Runs an AnimatorController on one object: the current state, pending triggers, speed. Once a
// frame (after Update) it takes at most one transition whose conditions hold, moves the state's
// time on and lets the state pose the model. A trigger stays set until a transition uses it
// or it is reset; Rebind() forgets them all. A trigger that would lead from any state into the
// current one (without canTransitionToSelf) is used up without restarting it.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/scene/component.h"

namespace platform {

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    /// Multiplies every state's speed; 0 freezes the pose.
    float speed = 1.0f;
    /// Normal follows game time (stands still at time scale 0); UnscaledTime follows real time.
    UpdateMode updateMode = UpdateMode::Normal;

    const std::shared_ptr<AnimatorController>& controller() const { return _controller; }
    /// Sets the controller and rebinds to its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// A trigger no transition listens to is reported once and ignored.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const {
        return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
    }

    /// Back to the default state at time 0 with no triggers set, posed at once.
    void Rebind();
    /// Jumps to a state by name; false (with a warning) when there is none.
    bool Play(const std::string& state, float normalizedTime = 0.0f);

    /// Empty when there is no controller.
    const std::string& currentStateName() const { return _state; }
    bool IsInState(const std::string& name) const { return _state == name; }
    /// Where the current state is.
    AnimatorPose currentPose() const;

    /// One frame: a transition, then time, events and pose. The engine calls it once a frame
    /// after Update while the animator is enabled.
    void Advance(float seconds);

    // ---- engine side ----
    /// Every enabled animator's Advance by its clock's frame time, at the animation phase.
    static void AdvanceAll();
    /// Forgets every enabled animator (a reset engine drops objects without their OnDisable).
    static void ForgetAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(const std::string& state, float time);
    void Pose();

    std::shared_ptr<AnimatorController> _controller;
    std::string _state;
    float _time = 0;
    bool _entered = false;  // no events fired yet in this state: one at time 0 is still due
    // A few short names, set and cleared every few frames by each robot: a list keeps its storage.
    std::vector<std::string> _triggers;
    void DropTrigger(const std::string& name);
    std::set<std::string> _reported;
};

}  // namespace platform
