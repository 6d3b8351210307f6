#pragma once
// A text label over the element's rectangle.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/text_metrics.h"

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
    /// Shrink below fontSize (down to minFontSize) when the text would not fit its rectangle,
    /// as a longer translation may not; fontSize is the largest size used.
    bool bestFit = false;
    int minFontSize = 10;

    /// The text as drawn: `text` with the case applied (ASCII letters; other bytes unchanged).
    std::string displayedText() const;

    /// Lines of `text` as drawn at `fontSize` in a rectangle `width` wide: hard breaks, and with
    /// `wrap` soft breaks before the word that would cross the edge (a word wider than the
    /// whole line is cut). `cutWord` (optional) tells whether a word had to be cut.
    static std::vector<std::u32string> BreakLines(std::u32string_view text, float fontSize, float width, bool wrap, bool bold,
                                                  TextMetrics& metrics, bool* cutWord = nullptr);
    /// The largest size from maxSize down to minSize (whole steps, then the minimum) at which
    /// `utf8` fits `width` x `height` with no word cut; minSize when none does.
    static float BestFitSize(std::string_view utf8, float width, float height, float maxSize, float minSize, float lineSpacing,
                             bool wrap, bool bold, TextMetrics& metrics);
    /// UTF-8 as characters; a malformed byte becomes U+FFFD.
    static std::u32string Decode(std::string_view utf8);
};

}  // namespace platform
