#pragma once
// Turns the UI state (canvases, images, text, the tints and alphas the widgets set) into flat
// drawing. Runs without a graphics API, so what a screen shows can be tested in headless.

#include <vector>

#include "platform/render/ui_draw_list.h"

namespace platform {

class Camera;
class Graphic;

class CanvasDrawBuilder {
public:
    /// Every enabled root overlay canvas in draw order (sortingOrder, then creation) as one
    /// screen layer of this size. Adds no layer when there is no overlay canvas.
    static void AddOverlayCanvases(UiDrawList& out, int screenWidth, int screenHeight);
    /// The world-space root canvases on the camera's culling mask as one depth-tested layer in
    /// world units: by sortingOrder, then farther first. Items wholly off the camera's view are
    /// left out. Adds no layer when nothing is to be drawn.
    static void AddWorldCanvases(UiDrawList& out, const Camera& camera);
    /// What one graphic draws, in its own units with its local-to-world transform; nothing
    /// when it is fully transparent, has no RectTransform or shows nothing.
    static void AddGraphic(std::vector<UiItem>& out, const Graphic& graphic);
};

}  // namespace platform
