#pragma once
// Draws flat UI layers with OpenGL ES 3.0: rounded and square rectangles, tinted pictures and
// text from the font atlas, batched while the picture stays the same.

#include <cstdint>
#include <memory>

#include "platform/render/ui_draw_list.h"

namespace platform {

class GlesFont;

class GlesUiRenderer {
public:
    GlesUiRenderer();
    /// Frees its GL objects; the context must still be current.
    ~GlesUiRenderer();
    GlesUiRenderer(const GlesUiRenderer&) = delete;
    GlesUiRenderer& operator=(const GlesUiRenderer&) = delete;

    /// Builds shaders and buffers; `font` may be null (text is then skipped) and must outlive this.
    bool Init(GlesFont* font);
    /// Draws the layers over whatever the framebuffer (of this pixel size) holds.
    void Draw(const UiDrawList& list, int width, int height);

private:
    struct State;
    std::unique_ptr<State> _s;
};

}  // namespace platform
