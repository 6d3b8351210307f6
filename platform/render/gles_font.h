#pragma once
// Text from a TrueType font through SDL2_ttf: glyphs are rasterised once, at one size, into a
// shared atlas texture as they are first needed, and scaled for every text size.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/rect.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/text_metrics.h"

namespace platform {

class GlesFont : public TextMetrics {
public:
    /// One glyph quad: where it goes, in the text's units, and where it is in the atlas.
    struct Quad {
        Rect rect;
        Rect uv;
    };

    GlesFont() = default;
    /// Frees the atlas and fonts; the GL context must still be current.
    ~GlesFont() override;
    GlesFont(const GlesFont&) = delete;
    GlesFont& operator=(const GlesFont&) = delete;

    /// Opens the regular and bold faces. False, with an error line, when either is missing.
    bool Load(const std::filesystem::path& regular, const std::filesystem::path& bold, int pixelSize = 40);
    bool loaded() const { return _regular != nullptr; }
    /// The atlas: one channel of coverage.
    unsigned texture() const { return _texture; }

    /// Glyph quads for the item's text laid out in its rectangle (bottom-left origin).
    void Layout(const UiItem& item, std::vector<Quad>& out);
    /// Width of one line of text at a font size.
    float Measure(std::string_view utf8, float fontSize, bool bold);
    /// Glyph metrics per unit of font size (best fit chooses sizes with them).
    float Advance(char32_t c, bool bold) override;
    float LineHeight() override;

private:
    struct Glyph {
        Rect uv;
        float width = 0, height = 0, advance = 0;
    };
    const Glyph& Get(char32_t c, bool bold);
    void ResetAtlas();

    void* _regular = nullptr;  // TTF_Font
    void* _bold = nullptr;
    std::string _regularBytes;  // the fonts read them from here
    std::string _boldBytes;
    unsigned _texture = 0;
    int _pixelSize = 40;
    float _lineSkip = 0;
    int _penX = 0, _penY = 0, _rowHeight = 0;
    bool _warnedFull = false;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
};

}  // namespace platform
