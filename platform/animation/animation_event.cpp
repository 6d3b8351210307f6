/*
 * Picks out the timed events that a stretch of playback passes and, separately, delivers one event
 * to an object's handler components; Animator::Advance joins the two.
 */
#include "platform/animation/animation_event.h"

#include <cmath>
#include <memory>

#include "platform/scene/game_object.h"
#include "platform/scene/guarded.h"

namespace platform {

void SendAnimationEvent(GameObject& target, const AnimationEvent& e) {
    // The copied pointers keep the handlers alive and the loop valid if one of them adds or
    // removes components.
    std::vector<std::shared_ptr<Component>> snapshot;
    for (const auto& c : target.components())
        if (dynamic_cast<IAnimationEventHandler*>(c.get())) snapshot.push_back(c);
    // Checked again at delivery, since an earlier handler may have destroyed or disabled a later
    // one.
    for (const auto& c : snapshot)
        if (!c->IsDestroyed() && c->isActiveAndEnabled())
            Guarded(*c, "OnAnimationEvent", [&] { dynamic_cast<IAnimationEventHandler*>(c.get())->OnAnimationEvent(e); });
}

void ForEachCrossedEvent(const std::vector<AnimationEvent>& events, float from, float to, float period,
                         const std::function<void(const AnimationEvent&)>& fire) {
    if (events.empty() || !(to > from)) return;
    if (period <= 0) {
        for (const AnimationEvent& e : events)
            if (e.time > from && e.time <= to) fire(e);
        return;
    }
    // Whole loops first, so a long frame over several loops fires each loop's events in order.
    const double first = std::floor(from / period), last = std::floor(to / period);
    // With period 1, an event at 0.25 and a step from 0.9 to 2.3, k runs from 0 to 2 and the event
    // fires at 1.25 and 2.25.
    for (double k = first; k <= last; ++k)
        for (const AnimationEvent& e : events) {
            const double t = k * period + e.time;
            if (t > from && t <= to) fire(e);
        }
}

}  // namespace platform
