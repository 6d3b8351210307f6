/*
 * Plays animation states for every enabled animator. Enabling joins a shared list and disabling
 * leaves it; AdvanceAll walks that list and steps each entry by scaled or unscaled frame time. A
 * step keeps a fixed order: choose a transition, move the time, collect the events passed, pose,
 * then send them. Enter sets the state, its time and the first-step flag together, and leaves
 * posing to its caller.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/debug.h"
#include "platform/core/live_list.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

LiveList<Animator>& EnabledAnimators() {
    static LiveList<Animator> animators;
    return animators;
}

}  // namespace

void Animator::AdvanceAll() {
    // A pose may switch animators on or off; the list's walk allows that.
    EnabledAnimators().ForEach([](Animator& a) {
        a.Advance(a.updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

void Animator::ForgetAll() { EnabledAnimators().Clear(); }

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

void Animator::SetTrigger(const std::string& name) {
    if (!_controller || !_controller->UsesTrigger(name)) {
        // Rebind does not clear _reported, so a name is warned about once per animator even after
        // the controller changes.
        if (_reported.insert(name).second)
            Debug::LogWarning("Animator on '" + gameObject()->name() + "': no transition uses the trigger '" + name + "'");
        return;
    }
    // A name is held at most once, which lets DropTrigger stop at the first match.
    if (!IsTriggerSet(name)) _triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { DropTrigger(name); }

// Fills the gap with the last name instead of shifting the rest; order carries no meaning, as
// triggers are looked up by name.
void Animator::DropTrigger(const std::string& name) {
    const auto it = std::find(_triggers.begin(), _triggers.end(), name);
    if (it == _triggers.end()) return;
    *it = std::move(_triggers.back());
    _triggers.pop_back();
}

void Animator::Rebind() {
    _triggers.clear();
    _state.clear();
    if (!_controller) return;
    if (const auto* s = _controller->defaultState()) {
        Enter(s->name, 0);
        Pose();
    }
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    const auto* s = _controller ? _controller->FindState(state) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator on '" + gameObject()->name() + "': no state '" + state + "'");
        return false;
    }
    // Half of a 2 s state starts at 1 s. Pending triggers stay set, and the next Advance does the
    // posing.
    Enter(state, normalizedTime * s->length);
    return true;
}

AnimatorPose Animator::currentPose() const {
    const auto* s = _controller ? _controller->FindState(_state) : nullptr;
    if (!s) return {};
    AnimatorPose p;
    p.time = _time;
    p.normalizedTime = _time / s->length;
    // At 2.25 cycles a looping state has phase 0.25, any other 1.
    p.phase = s->loop ? p.normalizedTime - std::floor(p.normalizedTime) : std::clamp(p.normalizedTime, 0.0f, 1.0f);
    return p;
}

void Animator::Advance(float seconds) {
    if (!_controller) return;
    if (!_controller->FindState(_state)) {
        const auto* d = _controller->defaultState();
        if (!d) return;
        Enter(d->name, 0);
    }
    // Exit times are compared with the time before this step: going from 0.95 to 1.05 past an exit
    // time of 1 allows the transition on the next step.
    const float before = currentPose().normalizedTime;
    for (const auto& t : _controller->transitions()) {
        if (!t.from.empty() && t.from != _state) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (t.exitTime >= 0 && before < t.exitTime) continue;
        if (!t.trigger.empty()) DropTrigger(t.trigger);
        if (t.from.empty() && t.to == _state && !t.canTransitionToSelf) continue;
        Enter(t.to, 0);
        break;
    }

    // Looked up again, since a transition may have changed _state.
    const auto* s = _controller->FindState(_state);
    // A start just below 0 puts an event at exactly 0 ahead of the first step.
    const float from = _entered ? _time / s->length : -1e-6f;
    _time += seconds * speed * s->speed;
    if (!s->loop) _time = std::clamp(_time, 0.0f, s->length);
    _entered = true;
    const float to = _time / s->length;
    // Copied out because the pose callback gets the animator and may change its state or
    // controller.
    std::vector<AnimationEvent> due;
    ForEachCrossedEvent(s->events, from, to, s->loop ? 1.0f : 0.0f, [&](const AnimationEvent& e) { due.push_back(e); });
    Pose();
    for (const AnimationEvent& e : due) SendAnimationEvent(*gameObject(), e);
}

void Animator::Enter(const std::string& state, float time) {
    _state = state;
    _time = time;
    _entered = false;
}

void Animator::Pose() {
    const auto* s = _controller ? _controller->FindState(_state) : nullptr;
    if (s && s->pose) s->pose(*this, currentPose());
}

void Animator::OnEnable() { EnabledAnimators().Add(this); }

void Animator::OnDisable() { EnabledAnimators().Remove(this); }

}  // namespace platform
