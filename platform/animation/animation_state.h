#pragma once
// One named clip in a clip player, with its own play time, speed and wrap mode. Owned by the
// player; the pointer stays valid until the clip is removed or replaced.

#include <memory>
#include <string>

#include "platform/animation/animation_clip.h"

namespace platform {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : wrapMode(clip->wrapMode), _name(std::move(name)), _clip(std::move(clip)) {}

    /// Seconds into the clip; may be set by hand (the next Sample poses that time).
    float time = 0;
    float speed = 1;
    /// Starts as the clip's.
    WrapMode wrapMode;
    /// 0 leaves the pose alone.
    float weight = 1;
    /// True while playing: set by Play, cleared by Stop and when a Once state reaches its end.
    bool enabled = false;

    const std::string& name() const { return _name; }
    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
    float length() const { return _clip->length(); }
    /// time / length (0 for an empty clip).
    float normalizedTime() const;
    void SetNormalizedTime(float t) { time = t * length(); }
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

private:
    friend class Animation;
    std::string _name;
    std::shared_ptr<AnimationClip> _clip;
    float _eventCursor = 0;  // the play time events were last fired up to
    bool _cursorSet = false;
};

}  // namespace platform
