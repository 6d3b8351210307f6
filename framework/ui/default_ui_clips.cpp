#include "framework/ui/default_ui_clips.h"

#include <initializer_list>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_curve.h"

namespace Quorvel::UI {
namespace {

using platform::AnimatedProperty;

enum class Ease { Out, In };

// One animated property of the component's own object, from one value to another.
struct Track {
    AnimatedProperty property;
    float from;
    float to;
};

struct ClipData {
    const char* name;
    float seconds;
    Ease ease;
    std::initializer_list<Track> tracks;
};

// Hermite keys: a start slope of twice the mean with a flat end eases out (quick start, soft
// landing); the mirror eases in. Both stay within the two values.
platform::AnimationCurve Eased(Ease ease, float seconds, float from, float to) {
    const float slope = 2.0f * (to - from) / seconds;
    platform::Keyframe a{0, from, 0, ease == Ease::Out ? slope : 0};
    platform::Keyframe b{seconds, to, ease == Ease::In ? slope : 0, 0};
    return platform::AnimationCurve({a, b});
}

std::shared_ptr<platform::AnimationClip> Build(const ClipData& data) {
    auto clip = std::make_shared<platform::AnimationClip>(data.name);
    clip->wrapMode = platform::WrapMode::Once;
    for (const Track& t : data.tracks) clip->SetCurve("", t.property, Eased(data.ease, data.seconds, t.from, t.to));
    return clip;
}

const ClipData kShow{"Show",
                     0.25f,
                     Ease::Out,
                     {{AnimatedProperty::CanvasGroupAlpha, 0.0f, 1.0f},
                      {AnimatedProperty::LocalScaleX, 0.94f, 1.0f},
                      {AnimatedProperty::LocalScaleY, 0.94f, 1.0f}}};
const ClipData kHide{"Hide",
                     0.2f,
                     Ease::In,
                     {{AnimatedProperty::CanvasGroupAlpha, 1.0f, 0.0f},
                      {AnimatedProperty::LocalScaleX, 1.0f, 0.97f},
                      {AnimatedProperty::LocalScaleY, 1.0f, 0.97f}}};

}  // namespace

const std::shared_ptr<platform::AnimationClip>& DefaultUiClips::Show() {
    static const std::shared_ptr<platform::AnimationClip> clip = Build(kShow);
    return clip;
}

const std::shared_ptr<platform::AnimationClip>& DefaultUiClips::Hide() {
    static const std::shared_ptr<platform::AnimationClip> clip = Build(kHide);
    return clip;
}

}  // namespace Quorvel::UI
