/*
 * Derives the view's size and edges from camera and display. The edges are centred on zero, as the
 * camera's position isn't used.
 */
#include "framework/ui/data_screen.h"

#include "platform/app/random.h"
#include "platform/app/screen.h"
#include "platform/render/camera.h"

namespace Quorvel {

DataScreen::DataScreen() : platform::Object("DataScreen") { Initialize(); }

void DataScreen::Initialize() {
    const platform::Camera* camera = platform::Camera::main();
    // Checked before anything is written, which also prevents dividing by zero.
    if (!camera || platform::Screen::height() <= 0) return;
    _aspect = float(platform::Screen::width()) / float(platform::Screen::height());
    // For example, size 5 on a 1920x1080 display gives height 10, width about 17.78 and xMax about
    // 8.89.
    _height = 2.0f * camera->orthographicSize;
    _width = _height * _aspect;
    _xMax = _width * 0.5f;
    _xMin = _width * -0.5f;
    _yMax = _height * 0.5f;
    _yMin = _height * -0.5f;
    _halfWidth = _width * 0.5f;
    _halfHeight = _height * 0.5f;
}

float DataScreen::GetRandomX(float offset) const { return platform::Random::Range(_xMin + offset, _xMax - offset); }

float DataScreen::GetRandomY(float offset) const { return platform::Random::Range(_yMin + offset, _yMax - offset); }

}  // namespace Quorvel
