/*
 * Keeps the display's size, density, safe area and full-screen flag in one static state that the
 * setters write and the getters read. There is no lock, so calls from several threads need outside
 * ordering.
 */
#include "platform/app/screen.h"

namespace platform {
namespace {

struct State {
    int width = 1080, height = 1920;
    float dpi = 440;
    Rect safeArea{0, 0, 1080, 1920};
    bool customSafeArea = false;
    bool fullScreen = false;
};

State& ScreenState() {
    static State state;
    return state;
}

}  // namespace

int Screen::width() { return ScreenState().width; }
int Screen::height() { return ScreenState().height; }
float Screen::dpi() { return ScreenState().dpi; }
Rect Screen::safeArea() { return ScreenState().safeArea; }
bool Screen::fullScreen() { return ScreenState().fullScreen; }

void Screen::SetSize(int width, int height) {
    State& s = ScreenState();
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    // Once SetSafeArea has been called, resizing leaves that area alone, even if it no longer
    // fits, until Reset.
    if (!s.customSafeArea) s.safeArea = Rect{0, 0, float(s.width), float(s.height)};
}

// Zero, negative and NaN values all fail the comparison and become 96.
void Screen::SetDpi(float dpi) { ScreenState().dpi = dpi > 0 ? dpi : 96; }

void Screen::SetSafeArea(const Rect& area) {
    ScreenState().safeArea = area;
    ScreenState().customSafeArea = true;
}

void Screen::SetFullScreen(bool fullScreen) { ScreenState().fullScreen = fullScreen; }

void Screen::Reset() { ScreenState() = State{}; }

}  // namespace platform
