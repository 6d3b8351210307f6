#pragma once
// The states of an animator and the transitions between them: shared by every Animator that
// uses it (one per kind of robot), so it holds no per-object state. A state poses the model
// through the content's callback; transitions fire on a trigger, on reaching an exit time, or both.

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animation_event.h"
#include "platform/core/object.h"

namespace platform {

class Animator;

/// Where a state's playback is when it poses the model.
struct AnimatorPose {
    /// Seconds since the state was entered (scaled by the speeds).
    float time = 0;
    /// time / length, growing past 1 on each loop.
    float normalizedTime = 0;
    /// 0..1 within the current loop (held at 1 at the end of a state that does not loop).
    float phase = 0;
};

class AnimatorController : public Object {
public:
    using PoseFn = std::function<void(Animator& animator, const AnimatorPose& pose)>;

    struct State {
        std::string name;
        /// Seconds of one cycle; at least a tiny positive value.
        float length = 1.0f;
        bool loop = true;
        float speed = 1.0f;
        /// Called every frame the animator runs in this state; may be empty.
        PoseFn pose;
        /// Events at normalised times (0..1), fired each cycle.
        std::vector<AnimationEvent> events;
    };

    struct Transition {
        /// Empty: from any state.
        std::string from;
        std::string to;
        /// Empty: no trigger needed.
        std::string trigger;
        /// Normalised time the state must have reached; negative: none.
        float exitTime = -1.0f;
        /// For a transition from any state: whether it may restart the state it leads to.
        bool canTransitionToSelf = false;
    };

    explicit AnimatorController(std::string name = "Controller") : Object(std::move(name)) {}

    /// Adds or replaces a state by name; the first one added is the default until changed.
    void AddState(State state);
    /// Refused with an error for an unknown state.
    void SetDefaultState(const std::string& name);
    /// Refused with an error when a state is unknown or the transition has neither a trigger
    /// nor an exit time (it would fire every frame).
    void AddTransition(std::string from, std::string to, std::string trigger, float exitTime = -1.0f);
    void AddAnyStateTransition(std::string to, std::string trigger, bool canTransitionToSelf = false);

    const State* FindState(const std::string& name) const;
    const State* defaultState() const;
    const std::vector<State>& states() const { return _states; }
    const std::vector<Transition>& transitions() const { return _transitions; }
    /// True when some transition listens to this trigger.
    bool UsesTrigger(const std::string& trigger) const;

private:
    bool Check(const Transition& t) const;

    std::vector<State> _states;
    std::vector<Transition> _transitions;  // any-state ones first, each group in the order added
    std::string _default;
};

}  // namespace platform
