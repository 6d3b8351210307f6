/*
 * Holds the states and transitions that animators look up while they run. States have to be added
 * before the transitions and the default that name them, since both are checked on entry and
 * refused with a logged error. The order of the transitions is their priority, because
 * Animator::Advance takes the first that fits.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/app/debug.h"

namespace platform {

void AnimatorController::AddState(State state) {
    // Animators divide by the length, so zero or a negative value is raised to 0.0001.
    state.length = std::max(state.length, 1e-4f);
    // ForEachCrossedEvent walks the list as it stands, so this sort is what gives time order
    // within a cycle.
    std::sort(state.events.begin(), state.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (_default.empty()) _default = state.name;
    for (State& s : _states)
        if (s.name == state.name) {
            // Replacing in place leaves pointers to the other states valid; the push_back below
            // may move them all.
            s = std::move(state);
            return;
        }
    _states.push_back(std::move(state));
}

void AnimatorController::SetDefaultState(const std::string& name) {
    if (!FindState(name)) {
        Debug::LogError("AnimatorController '" + this->name() + "': no state '" + name + "' to make the default");
        return;
    }
    _default = name;
}

bool AnimatorController::Check(const Transition& t) const {
    const std::string from = t.from.empty() ? "Any State" : t.from;
    if ((!t.from.empty() && !FindState(t.from)) || !FindState(t.to)) {
        Debug::LogError("AnimatorController '" + name() + "': transition " + from + " -> " + t.to + " names an unknown state");
        return false;
    }
    if (t.trigger.empty() && t.exitTime < 0) {
        Debug::LogError("AnimatorController '" + name() + "': transition " + from + " -> " + t.to +
                        " has neither a trigger nor an exit time");
        return false;
    }
    return true;
}

void AnimatorController::AddTransition(std::string from, std::string to, std::string trigger, float exitTime) {
    if (from.empty()) {
        AddAnyStateTransition(std::move(to), std::move(trigger));
        return;
    }
    Transition t{std::move(from), std::move(to), std::move(trigger), exitTime, false};
    if (Check(t)) _transitions.push_back(std::move(t));
}

void AnimatorController::AddAnyStateTransition(std::string to, std::string trigger, bool canTransitionToSelf) {
    // The exit time is fixed at -1, meaning none, so Check refuses an empty trigger here.
    Transition t{"", std::move(to), std::move(trigger), -1.0f, canTransitionToSelf};
    if (!Check(t)) return;
    // The new transition goes behind the any-state ones already there and ahead of the first with
    // a source state, so any-state transitions are tried first.
    auto firstOwn = std::find_if(_transitions.begin(), _transitions.end(), [](const Transition& x) { return !x.from.empty(); });
    _transitions.insert(firstOwn, std::move(t));
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (const State& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorController::State* AnimatorController::defaultState() const { return FindState(_default); }

bool AnimatorController::UsesTrigger(const std::string& trigger) const {
    return std::any_of(_transitions.begin(), _transitions.end(), [&](const Transition& t) { return t.trigger == trigger; });
}

}  // namespace platform
