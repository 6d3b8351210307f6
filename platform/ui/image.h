#pragma once
// A picture or a plain colour over the element's rectangle, optionally with rounded corners
// or partly filled (health bars, countdown rings).

#include <memory>
#include <string>

#include "platform/ui/graphic.h"

namespace platform {

class Texture2D;

class Image : public Graphic {
public:
    Image() : Graphic(GraphicKind::Image) {}

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// The sprite or texture to draw, by asset name; empty: the plain colour.
    std::string sprite;
    /// The picture drawn, tinted by the colour; null: the plain colour.
    std::shared_ptr<Texture2D> texture;
    Type type = Type::Simple;
    /// Radius of the rounded corners in canvas units; 0 for square corners.
    float cornerRadius = 0.0f;
    bool preserveAspect = false;
    /// For Type::Filled: how much is drawn (0..1; the renderer clamps), from which edge
    /// (0 = left or bottom, 1 = right or top; for radial, the quarter to start from) and which way.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
};

}  // namespace platform
