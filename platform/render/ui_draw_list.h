#pragma once
// Flat drawing on a plane: rectangles (rounded or not, plain or with a picture) and text. Screen
// canvases and the immediate-mode GUI fill one in pixels; a world-space canvas fills one in its
// own units with the matrix that places it. Text is laid out by the renderer, which has the font.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/rect.h"
#include "platform/ui/text_anchor.h"

namespace platform {

class Texture2D;

struct UiItem {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    /// Bottom-left origin, in the item's own units (the list's units unless `transform` says otherwise).
    Rect rect;
    /// From the item's units to the layer's units (a UI element's local-to-world matrix).
    glm::mat4 transform{1.0f};
    bool hasTransform = false;
    glm::vec4 color{1.0f};
    /// Corner radius of a rectangle; 0 for square corners.
    float radius = 0;
    /// Null: a plain colour.
    const Texture2D* texture = nullptr;
    /// The part of the picture shown, in 0..1.
    Rect uv{0, 0, 1, 1};
    /// A pie cut of the rectangle: centre (x, y, in -1..1 across the rectangle), start angle in
    /// radians and the signed sweep kept (negative: clockwise). A zero sweep keeps it whole.
    glm::vec4 radialFill{0.0f};
    std::string text;
    float fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Text wraps at the rectangle's width when set.
    bool wrap = false;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    /// Above 0: the text shrinks from fontSize, down to this size, until it fits its rectangle.
    float minFontSize = 0;
};

struct UiLayer {
    /// From the list's units to clip space.
    glm::mat4 toClip{1.0f};
    /// World-space canvases are hidden behind the scene's meshes.
    bool depthTest = false;
    /// Pixels of the target drawn into; empty: all of it.
    Rect viewport;
    std::vector<UiItem> items;
};

/// Layers are drawn in order, items in order within a layer.
struct UiDrawList {
    std::vector<UiLayer> layers;

    /// An empty layer with default settings at the end, reusing the storage of a cleared one.
    /// The reference lasts until the next AddLayer, AddScreenLayer or Clear.
    UiLayer& AddLayer();
    /// A layer in screen pixels (bottom-left origin) for a screen of this size.
    UiLayer& AddScreenLayer(int width, int height);
    /// Drops the last layer (one that turned out empty), keeping its storage.
    void RemoveLastLayer();
    /// No layers; their item storage is kept for the next frame's lists.
    void Clear();

private:
    std::vector<UiLayer> _spare;
};

}  // namespace platform
