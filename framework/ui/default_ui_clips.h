#pragma once
// The "Show" and "Hide" clips every screen and window gets unless it brings its own: a short
// eased fade with a slight scale, built once and shared by every component that plays them.

#include <memory>

namespace platform {
class AnimationClip;
}

namespace Quorvel::UI {

class DefaultUiClips {
public:
    /// 0.25 s: fades in from transparent while growing from 94 % to full size, easing out.
    static const std::shared_ptr<platform::AnimationClip>& Show();
    /// 0.2 s: fades out while shrinking to 97 %, easing in.
    static const std::shared_ptr<platform::AnimationClip>& Hide();
};

}  // namespace Quorvel::UI
