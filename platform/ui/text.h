#pragma once
// A text label over the element's rectangle.

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace platform {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text() : Graphic(GraphicKind::Text) {}

    enum class Case { AsTyped, Upper, Lower };

    /// UTF-8.
    std::string text;
    /// Font asset name; empty: the bundled default font.
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Case textCase = Case::AsTyped;
    float lineSpacing = 1.0f;
    /// Wrap lines at the rectangle's width; off: lines overflow it.
    bool wrap = true;

    /// The text as drawn: `text` with the case applied (ASCII letters; other bytes unchanged).
    std::string displayedText() const;
};

}  // namespace platform
