#pragma once
// The display as the game sees it. The host sets it; tests set it to stand in for a phone.

#include "platform/core/rect.h"

namespace platform {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    /// The part of the screen not covered by notches and rounded corners; the whole screen by default.
    static Rect safeArea();
    static bool fullScreen();

    // ---- host side ----
    /// Resizes the screen; a safe area that covered the old screen follows the new size.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    static void SetFullScreen(bool fullScreen);
    static void Reset();
};

}  // namespace platform
