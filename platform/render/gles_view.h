#pragma once
// What a host with a GLES 3 context draws each frame: the scene, the overlay canvases over it,
// then the immediate-mode GUI, with the one glyph atlas the UI shares. The desktop window and
// the browser's canvas both draw through it; the host owns the context and binds the target.

#include <memory>

#include "platform/render/gles_renderer.h"

namespace platform {

class GlesView {
public:
    GlesView();
    /// Frees its GL objects; the context must still be current.
    ~GlesView();
    GlesView(const GlesView&) = delete;
    GlesView& operator=(const GlesView&) = delete;

    /// Builds the renderer and the UI's, and loads the font from the assets. False, with an error
    /// line, when the context cannot draw; a missing font only leaves the text out.
    bool Init(int multisample);
    /// The 3D scene and the overlay canvases, into the bound framebuffer of this pixel size.
    void DrawScene(int width, int height);
    /// The immediate-mode GUI's draw list, over what is there.
    void DrawGui(int width, int height);

    GlesRenderer& renderer();
    bool ready() const;

private:
    struct State;
    std::unique_ptr<State> _s;
};

}  // namespace platform
