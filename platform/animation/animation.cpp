/*
 * Plays named clips on an object, each state keeping its own time, enabled flag and event cursor.
 * Advance moves the enabled states on and hands over to Sample, which writes the poses and then
 * sends the events passed since the previous sample. Players that are switched on sit in one
 * shared list, which AdvanceAll walks once per call.
 */
#include "platform/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/app/debug.h"
#include "platform/core/live_list.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

LiveList<Animation>& EnabledPlayers() {
    static LiveList<Animation> players;
    return players;
}

}  // namespace

void Animation::AdvanceAll() {
    // A pose may switch players on or off; the list's walk allows that.
    const float dt = Time::deltaTime();
    EnabledPlayers().ForEach([dt](Animation& a) { a.Advance(dt); });
}

void Animation::ForgetAll() { EnabledPlayers().Clear(); }

// The time is not wrapped, so a looping state 3 s into a 2 s clip gives 1.5.
float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0 ? time / len : 0.0f;
}

// Covers a player destroyed while still listed; AdvanceAll would otherwise call through a dangling
// pointer.
Animation::~Animation() { EnabledPlayers().Remove(this); }

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string name) {
    if (!newClip) {
        Debug::LogError("Animation.AddClip: no clip given for '" + name + "' on '" + gameObject()->name() + "'");
        return;
    }
    auto state = std::make_unique<AnimationState>(name, std::move(newClip));
    for (auto& s : _states)
        if (s->name() == name) {
            // This destroys the old state, so pointers obtained earlier from GetState become
            // invalid.
            s = std::move(state);
            return;
        }
    _states.push_back(std::move(state));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(_states, [&](const auto& s) { return s->name() == name; });
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    const AnimationState* s = GetState(name);
    return s ? s->clip() : nullptr;
}

AnimationState* Animation::GetState(const std::string& name) const {
    for (const auto& s : _states)
        if (s->name() == name) return s.get();
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Debug::LogWarning("Animation '" + name + "' not found on '" + gameObject()->name() + "'");
        return false;
    }
    for (auto& s : _states)
        if (s.get() != target && s->enabled) {
            s->enabled = false;
            s->time = 0;
        }
    if (!target->enabled) {
        // Backward play starts at the clip's end, because at 0 a Once state would count as
        // finished on its first Sample.
        target->time = target->speed < 0 ? target->length() : 0.0f;
        target->_cursorSet = false;
        target->enabled = true;
    }
    return true;
}

bool Animation::Play() {
    if (!clip) return false;
    // The match is by clip, not by name, so a clip added under another name plays through that
    // state.
    for (const auto& s : _states)
        if (s->clip() == clip) return Play(s->name());
    // A state that has this name but holds a different clip is replaced.
    AddClip(clip, clip->name());
    return Play(clip->name());
}

void Animation::Stop() {
    for (auto& s : _states) {
        s->enabled = false;
        s->time = 0;
        s->_cursorSet = false;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
        s->_cursorSet = false;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled;
}

void Animation::Sample() {
    // A pose or an event handler may change the player: work from a snapshot of the playing states.
    std::vector<AnimationState*> playing;
    for (const auto& s : _states)
        if (s->enabled && s->weight > 0) playing.push_back(s.get());
    for (AnimationState* s : playing) {
        // An earlier event handler may have removed or replaced this state.
        if (std::none_of(_states.begin(), _states.end(), [s](const auto& live) { return live.get() == s; })) continue;
        const auto clipRef = s->clip();  // kept alive even if the state is replaced meanwhile
        const float len = clipRef->length();
        clipRef->SampleAnimation(*gameObject(), clipRef->WrapTime(s->time));
        // Just before 0 on the first sample, so events at time 0 fire.
        const float from = s->_cursorSet ? s->_eventCursor : -1e-6f;
        float to = s->time;
        // Unrolls the time forward by whole lengths: with len 2, cursor 1.9 and time 0.1,
        // ceil(0.9) is 1 and the range becomes 1.9 to 2.1, running on across the loop point.
        if (s->isLooping() && s->_cursorSet && to < from) to += len * std::ceil((from - to) / len + 1e-6f);  // wrapped by hand
        const bool finished = s->wrapMode == WrapMode::Once && ((s->speed >= 0 && s->time >= len) || (s->speed < 0 && s->time <= 0));
        std::vector<AnimationEvent> due;
        ForEachCrossedEvent(clipRef->events(), from, s->isLooping() ? to : std::min(to, len), s->isLooping() ? len : 0.0f,
                            [&](const AnimationEvent& e) { due.push_back(e); });
        // The state is brought up to date before any handler runs. A handler may remove the state,
        // leaving s dangling, or play it again, which a later write to enabled would undo.
        s->_eventCursor = s->time;
        s->_cursorSet = true;
        if (finished) s->enabled = false;  // the time stays at the end, so the last pose holds
        for (const AnimationEvent& e : due) SendAnimationEvent(*gameObject(), e);
    }
}

void Animation::Advance(float seconds) {
    // Times run on past the clip's length; Sample wraps them for the pose only and keeps the full
    // distance for finding events.
    for (const auto& s : _states)
        if (s->enabled) s->time += seconds * s->speed;
    Sample();
}

void Animation::OnEnable() {
    EnabledPlayers().Add(this);
    if (!_autoPlayed && playAutomatically && clip) Play();
    // Set even when nothing was played, so a clip assigned after the first enabling needs an
    // explicit Play.
    _autoPlayed = true;
}

void Animation::OnDisable() { EnabledPlayers().Remove(this); }

}  // namespace platform
