#pragma once
// A named call placed on a clip or an animator state. When playback passes its time, every
// active, enabled component on the animated object that implements IAnimationEventHandler
// hears it; the handler dispatches on functionName.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;

struct AnimationEvent {
    /// Seconds into a clip; a normalised time (0..1) on an animator state.
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class IAnimationEventHandler {
public:
    virtual ~IAnimationEventHandler() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

/// Tells every live handler on `target` about `e`.
void SendAnimationEvent(GameObject& target, const AnimationEvent& e);

/// Calls `fire` for each event whose time lies in (from, to], in order. Times are in the same
/// units as the events' and keep growing across loops; with `period` > 0 (a looping clip) the
/// events repeat every period. Going backwards fires nothing.
void ForEachCrossedEvent(const std::vector<AnimationEvent>& events, float from, float to, float period,
                         const std::function<void(const AnimationEvent&)>& fire);

}  // namespace platform
