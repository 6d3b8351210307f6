/*
 * Stores pixels as bytes, four to a pixel and row after row, and converts to and from 0..1 floats
 * on access. SetPixel changes memory only; the version moves on with Apply, so many writes can
 * share one call.
 */
#include "platform/render/texture2d.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::shared_ptr<Texture2D> Texture2D::Solid(const glm::vec4& color) {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetPixel(0, 0, color);
    t->Apply();
    return t;
}

Texture2D::Texture2D(int width, int height)
    : Object("Texture2D"), _width(std::max(1, width)), _height(std::max(1, height)),
      _pixels(std::size_t(_width) * std::size_t(_height) * 4, 255), _id(NextId()) {}

void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // In a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::uint8_t* p = &_pixels[(std::size_t(y) * _width + x) * 4];
    p[0] = Byte(color.r);
    p[1] = Byte(color.g);
    p[2] = Byte(color.b);
    p[3] = Byte(color.a);
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::vec4(0.0f);
    const std::uint8_t* p = &_pixels[(std::size_t(y) * _width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace platform
