#pragma once
// The immediate-mode GUI: scripts call these from OnGUI each frame, and what they ask for is
// drawn over everything else that frame. Rectangles are in screen pixels from the top-left, y
// down, as immediate-mode GUIs lay out.

#include <string_view>

#include <glm/vec4.hpp>

#include "platform/core/rect.h"
#include "platform/render/ui_draw_list.h"

namespace platform {

class Texture2D;

struct GuiStyle {
    /// Pixels; 0 for the default size.
    int fontSize = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    glm::vec4 textColor{1.0f};
    bool wordWrap = false;
};

class Gui {
public:
    static constexpr int kDefaultFontSize = 16;

    /// The picture stretched over the rectangle; nothing for a null picture.
    static void DrawTexture(const Rect& position, const Texture2D* image);
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GuiStyle& style);
    /// A button drawn with `text` (the shared button style unless given). True in the pass
    /// where a press that began on it ends over it: the left mouse button, or the first finger
    /// when any touches. When buttons overlap, the one called first takes the press; a
    /// cancelled touch clicks nothing. Buttons are told apart by call order and rectangle.
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GuiStyle& style);

    /// The shared default styles; changing one changes every later call that uses it.
    static GuiStyle& labelStyle();
    static GuiStyle& buttonStyle();

    // ---- host side ----
    /// What this frame's OnGUI pass asked for, in screen pixels from the bottom-left.
    static const UiDrawList& drawList();
    /// Empties the list for a new pass over a screen of this size and reads the pointer of
    /// this frame.
    static void BeginPass(int screenWidth, int screenHeight);
    /// BeginPass over the current screen; every frame's pass starts empty, headless too, so
    /// tests read exactly one frame's calls.
    static void BeginFramePass();
    /// Styles, pointer and list back to a fresh engine's.
    static void Reset();

private:
    static UiLayer& Layer();
    static Rect ToBottomLeft(const Rect& topLeft);
};

}  // namespace platform
