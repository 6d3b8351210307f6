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

State& S() {
    static State state;
    return state;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() { return S().safeArea; }
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetSize(int width, int height) {
    State& s = S();
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    if (!s.customSafeArea) s.safeArea = Rect{0, 0, float(s.width), float(s.height)};
}

void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96; }

void Screen::SetSafeArea(const Rect& area) {
    S().safeArea = area;
    S().customSafeArea = true;
}

void Screen::SetFullScreen(bool fullScreen) { S().fullScreen = fullScreen; }

void Screen::Reset() { S() = State{}; }

}  // namespace platform
