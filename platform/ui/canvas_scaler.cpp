/*
 * Works out the pixels per canvas unit from the settings and the screen size, with 1 as the
 * fallback.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        const glm::vec2 ref = referenceResolution;
        // Keeps zero and negative sizes out of the divisions and logarithms below.
        if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
        const float byWidth = screen.x / ref.x, byHeight = screen.y / ref.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                // A 2160x960 screen against 1080x1920 gives ratios 2 and 0.5; at match 0.5 their
                // logs, 1 and -1, blend to 0 and the factor is 1.
                factor = std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
                break;
            }
            case ScreenMatchMode::Expand: factor = std::min(byWidth, byHeight); break;
            case ScreenMatchMode::Shrink: factor = std::max(byWidth, byHeight); break;
        }
    }
    // NaN fails the first test, infinity the second.
    return (factor > 0 && std::isfinite(factor)) ? factor : 1.0f;
}

}  // namespace platform
