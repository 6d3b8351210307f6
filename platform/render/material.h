#pragma once
// How a surface looks: its colour, its glow and whether it lets the scene behind show through.
// Materials are shared between renderers; change one and every renderer using it changes.

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/object.h"

namespace platform {

enum class BlendMode {
    Opaque,       // drawn first, writes depth
    Transparent,  // colour.a blends; drawn after the opaque, farthest first
    Additive,     // adds light (glows, sparks); drawn with the transparent
};

class Material : public Object {
public:
    explicit Material(std::string name = "Material", const glm::vec4& color = glm::vec4(1.0f),
                      BlendMode blend = BlendMode::Opaque)
        : Object(std::move(name)), color(color), blend(blend) {}

    glm::vec4 color{1.0f};
    /// Light the surface gives off itself, added after lighting.
    glm::vec3 emission{0.0f};
    BlendMode blend = BlendMode::Opaque;
    /// False: the colour is shown as it is, without the light.
    bool lit = true;

    bool isTransparent() const { return blend != BlendMode::Opaque; }
    /// A new material with the same settings (for a renderer that needs its own).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace platform
