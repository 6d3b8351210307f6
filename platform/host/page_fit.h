#pragma once
// Where the game's 9:16 picture goes in a browser page: the largest portrait rectangle the page
// has room for, centred, drawn at the device's pixel ratio, and the phone's safe area (the page
// less its notch and rounded-corner insets) within it as the engine's Screen.safeArea wants it.
// Plain arithmetic, so it is tested without a browser.

#include "platform/core/rect.h"

namespace platform {

struct PageInsets {
    double top = 0, right = 0, bottom = 0, left = 0;
};

struct PageFit {
    /// The canvas in the page, in CSS pixels from the page's top-left.
    double left = 0, top = 0, cssWidth = 0, cssHeight = 0;
    /// Its drawing buffer in device pixels.
    int width = 0, height = 0;
    /// The part of the picture clear of the insets, in device pixels from the bottom-left.
    Rect safeArea;

    /// A point of the page (CSS pixels from the top-left) in the picture's pixels from the bottom-left.
    void ToPixels(double pageX, double pageY, float& x, float& y) const;

    /// The fit for a page of this CSS size; `pixelRatio` is clamped to [0.5, maxPixelRatio].
    static PageFit Of(double pageWidth, double pageHeight, double pixelRatio, double maxPixelRatio, const PageInsets& insets);
};

}  // namespace platform
