#pragma once
// How a root overlay canvas scales with the screen: a constant factor, or a reference
// resolution matched by width, by height or a blend of both (in log space, so halving one
// and doubling the other balance out).

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace platform {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight = 0.0f;
    /// The factor of ConstantPixelSize.
    float scaleFactor = 1.0f;

    /// Pixels per canvas unit for a screen of this size; never zero or negative (bad settings
    /// fall back to 1).
    float ComputeScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace platform
