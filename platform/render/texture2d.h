#pragma once
// A picture in memory, RGBA with 8 bits a channel, row 0 at the bottom. Apply() tells the
// renderer the pixels changed.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/object.h"

namespace platform {

class Texture2D : public Object {
public:
    /// Sizes below 1 become 1. Starts opaque white.
    Texture2D(int width, int height);
    /// A 1x1 picture of one colour, applied: a flat panel or shade for the immediate-mode GUI.
    static std::shared_ptr<Texture2D> Solid(const glm::vec4& color);

    int width() const { return _width; }
    int height() const { return _height; }
    /// Colour channels 0..1; outside the picture nothing happens.
    void SetPixel(int x, int y, const glm::vec4& color);
    /// Transparent black outside the picture.
    glm::vec4 GetPixel(int x, int y) const;
    /// Bilinear filtering between texels, for stretched pictures.
    bool filterLinear = true;
    /// Marks the pixels as changed; the renderer uploads them before the next draw.
    void Apply() { ++_version; }
    std::uint64_t version() const { return _version; }
    /// Unique for the process; renderers key their copies on it.
    std::uint64_t id() const { return _id; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

private:
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
    std::uint64_t _id;
};

}  // namespace platform
