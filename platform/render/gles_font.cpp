/*
 * Rasterises glyphs on demand into a one-channel atlas and turns UI text into textured quads. Load
 * opens both faces and prepares the texture; until then measuring gives 0 and layout adds nothing.
 * Everything else goes through Get, which returns a cached glyph or draws it at the pen's place in
 * the atlas, so even measuring can upload to the texture and needs the GL context. Cached sizes
 * are in atlas pixels, and callers scale them by font size over _pixelSize. The glyph cache, the
 * pen and the texture's contents describe one another and are reset together.
 */
#include "platform/render/gles_font.h"

#include <GLES3/gl3.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/app/debug.h"
#include "platform/io/file_text.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr int kAtlasSize = 1024;
// Empty texels between cells, so linear filtering at a glyph's border does not pick up its
// neighbour.
constexpr int kPad = 2;
constexpr FileCap kFontCap{64u << 20, "a font"};

// Turns UTF-8 into code points. The lead byte's high bits give the number of continuation bytes,
// each adding six bits: C3 A9 has one, so 0x03 shifted by six, or 0x29, gives U+00E9.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the string counts as broken, which also keeps the loop
        // below from reading past it.
        bool ok = extra >= 0 && i + std::size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);  // a broken byte shows as a box instead of eating the rest
            // Only one byte is skipped, so a valid character right after the broken one is still
            // read; stray continuation bytes each give a replacement of their own.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

}  // namespace

// One face: the file's bytes (stb_truetype reads them in place) and its metrics at the atlas size.
struct GlesFont::Face {
    // Must stay in place as long as info is used, since info points into it. Load therefore moves
    // the owning pointers, not the Face.
    std::string bytes;
    stbtt_fontinfo info{};
    float scale = 0;
    int ascent = 0;  // pixels above the baseline in a glyph's cell
    int height = 0;  // the cell's height: ascent to descent
    float lineSkip = 0;  // baseline to baseline

    bool Open(const std::filesystem::path& file, int pixelSize, std::string& why) {
        // Read like every other asset (a plain file, capped); stb_truetype reads the bytes in place.
        if (FileText::Read(file, kFontCap, bytes, why) != FileText::Result::Read) return false;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        // Index 0 is the first font, so a collection file opens with its first face; a negative
        // offset means the data is no font.
        const int offset = stbtt_GetFontOffsetForIndex(data, 0);
        if (offset < 0 || !stbtt_InitFont(&info, data, offset)) {
            why = "not a TrueType font";
            return false;
        }
        // Sized by the em square, as font sizes are everywhere else.
        scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
        int a = 0, d = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &a, &d, &gap);
        ascent = int(std::ceil(float(a) * scale));
        // The descent is negative in font units, and both parts round up separately so no ink is
        // cut. With 2048 units per em at 40 pixels, an ascent of 1900 gives 38 and a descent of
        // -500 gives 10: a cell 48 high.
        height = ascent + int(std::ceil(float(-d) * scale));
        lineSkip = std::ceil(float(a - d + gap) * scale);
        return height > 0;
    }

    float Advance(char32_t c) const {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, int(c), &advance, &bearing);
        // Whole pixels at the atlas size, so glyphs sit on the pixel grid they were drawn for.
        return std::round(float(advance) * scale);
    }
};

GlesFont::GlesFont() = default;

GlesFont::~GlesFont() {
    if (_texture) glDeleteTextures(1, &_texture);
}

// Both faces open into locals first and the members are replaced only when both succeed, so
// loaded(), which looks at the regular face alone, also vouches for the bold one.
bool GlesFont::Load(const std::filesystem::path& regular, const std::filesystem::path& bold, int pixelSize) {
    _pixelSize = std::clamp(pixelSize, 8, 128);
    auto r = std::make_unique<Face>(), b = std::make_unique<Face>();
    std::string why;
    // Kept apart so the error can name the file that failed: the bold one is tried only after the
    // regular one opened.
    const bool regularOpen = r->Open(regular, _pixelSize, why);
    if (!regularOpen || !b->Open(bold, _pixelSize, why)) {
        Debug::LogError("Font: cannot open '" + (regularOpen ? bold : regular).string() + "': " + why + "; text is not drawn");
        return false;
    }
    _regular = std::move(r);
    _bold = std::move(b);
    _lineSkip = _regular->lineSkip;
    if (!_texture) glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Storage allocated without data has undefined contents, and glyphs cached from earlier faces
    // would no longer match, so both are cleared here.
    ResetAtlas();
    return true;
}

// Ends the life of every Glyph reference handed out by Get, so callers must finish with one glyph
// before asking for the next.
void GlesFont::ResetAtlas() {
    _glyphs.clear();
    _penX = _penY = _rowHeight = 0;
    std::vector<std::uint8_t> zero(std::size_t(kAtlasSize) * kAtlasSize, 0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

const GlesFont::Glyph& GlesFont::Get(char32_t c, bool bold) {
    // The bold flag sits above the 32 bits of the code point: a regular A is 0x41, a bold one
    // 0x100000041.
    const std::uint64_t key = (std::uint64_t(bold) << 32) | c;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    const Face& face = bold ? *_bold : *_regular;
    Glyph g;
    g.advance = face.Advance(c);
    // A glyph's cell spans the face's whole height and the pen's advance (or the ink, where it
    // reaches further), with the baseline at the same row in every cell, so layout only adds advances.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Glyph index 0 means the face lacks the character. Like a space, it is then cached with its
    // advance and no size, and takes up no room in the atlas.
    const bool ink = c != ' ' && c != '\t' && stbtt_FindGlyphIndex(&face.info, int(c)) != 0;
    if (ink) stbtt_GetCodepointBitmapBox(&face.info, int(c), face.scale, face.scale, &x0, &y0, &x1, &y1);
    // Ink that starts left of the pen widens the cell: with x0 -2, x1 19 and an advance of 20,
    // left is -2 and the cell is 22 wide.
    const int left = std::min(0, x0);
    const int w = std::max(int(std::ceil(g.advance)), x1) - left, h = face.height;
    if (ink && x1 > x0 && y1 > y0 && w > 0) {
        // Cells fill rows from left to right. At pen 1000 a cell 24 wide needs 1026 with its
        // padding, so it starts a new row below the tallest cell of this one.
        if (_penX + w + kPad > kAtlasSize) {
            _penX = 0;
            _penY += _rowHeight + kPad;
            _rowHeight = 0;
        }
        if (_penY + h + kPad > kAtlasSize) {
            if (!_warnedFull) Debug::LogWarning("Font: the glyph atlas is full; starting it again");
            _warnedFull = true;
            // Clearing puts the pen back at the origin, so the repeated call finds an empty atlas
            // and places the glyph there.
            ResetAtlas();
            return Get(c, bold);
        }
        // Coverage only: colour comes from the text.
        std::vector<std::uint8_t> cell(std::size_t(w) * std::size_t(h), 0);
        // The box's y0 is measured from the baseline and negative above it: with an ascent of 38
        // and y0 of -30 the ink starts at row 8.
        const int ox = x0 - left, oy = std::clamp(face.ascent + y0, 0, h - 1);
        // Clipped to the cell, because the rasteriser writes straight into the buffer and ink may
        // reach beyond the face's stated height.
        const int bw = std::min(x1 - x0, w - ox), bh = std::min(y1 - y0, h - oy);
        if (bw > 0 && bh > 0)
            stbtt_MakeCodepointBitmap(&face.info, cell.data() + std::size_t(oy) * std::size_t(w) + std::size_t(ox), bw, bh, w,
                                      face.scale, face.scale, int(c));
        glBindTexture(GL_TEXTURE_2D, _texture);
        // Rows are packed tightly; with the default alignment of 4, a cell 22 wide would be read
        // as if its rows were 24 bytes apart.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, w, h, GL_RED, GL_UNSIGNED_BYTE, cell.data());
        // Atlas rows run top-down like the cell: v grows toward the glyph's bottom.
        g.uv = Rect{float(_penX) / kAtlasSize, float(_penY) / kAtlasSize, float(w) / kAtlasSize, float(h) / kAtlasSize};
        g.width = float(w);
        g.height = float(h);
        _penX += w + kPad;
        _rowHeight = std::max(_rowHeight, h);
    }
    // References into the map survive later insertions, so the result stays valid until the atlas
    // is reset.
    return _glyphs.emplace(key, g).first->second;
}

// Line breaks are not treated specially. Two glyphs advancing 22 and 18 at atlas size 40 measure
// 20 at font size 20.
float GlesFont::Measure(std::string_view utf8, float fontSize, bool bold) {
    if (!loaded()) return 0;
    float w = 0;
    for (char32_t c : Decode(utf8)) w += Get(c, bold).advance;
    return w * fontSize / float(_pixelSize);
}

float GlesFont::Advance(char32_t c, bool bold) { return loaded() ? Get(c, bold).advance / float(_pixelSize) : 0.0f; }

float GlesFont::LineHeight() { return loaded() ? _lineSkip / float(_pixelSize) : 0.0f; }

// Appends to `out` without clearing it, so several items can share one list.
void GlesFont::Layout(const UiItem& item, std::vector<Quad>& out) {
    if (!loaded() || item.text.empty() || item.fontSize <= 0) return;
    const float fontSize = item.minFontSize > 0 ? Text::BestFitSize(item.text, item.rect.width, item.rect.height, item.fontSize,
                                                                     item.minFontSize, item.lineSpacing, item.wrap, item.bold, *this)
                                                : item.fontSize;
    const float scale = fontSize / float(_pixelSize);
    const std::u32string text = Decode(item.text);

    // Lines: hard breaks, and soft breaks at spaces when wrapping.
    std::vector<std::u32string> lines(1);
    float lineWidth = 0, wordStartWidth = 0;
    // Where the word after the line's last space begins, and the line's width up to there; 0 means
    // there is no space to break at.
    std::size_t wordStart = 0;
    for (char32_t c : text) {
        if (c == '\n') {
            lines.emplace_back();
            lineWidth = wordStartWidth = 0;
            wordStart = 0;
            continue;
        }
        const float adv = Get(c, item.bold).advance * scale;
        std::u32string& line = lines.back();
        // A line takes at least one character, so a rectangle narrower than a glyph still makes
        // progress, and a space may hang over the edge rather than start a line.
        if (item.wrap && lineWidth + adv > item.rect.width && !line.empty() && c != ' ') {
            if (wordStart > 0) {  // carry the word begun on this line over
                // With advances of 10 and a width of 40, "ab cd" overflows at d: "c" is carried
                // over, "ab " stays, and the new width is 40 - 30 = 10 before d is added.
                std::u32string carried = line.substr(wordStart);
                line.erase(wordStart);
                lines.push_back(carried);
                lineWidth -= wordStartWidth;
            } else {
                // A single word wider than the rectangle is split at this character.
                lines.emplace_back();
                lineWidth = 0;
            }
            wordStart = 0;
            wordStartWidth = 0;
        }
        // Goes through lines.back() again because adding a line may have moved the strings that
        // `line` referred to.
        lines.back().push_back(c);
        lineWidth += adv;
        if (c == ' ') {
            wordStart = lines.back().size();
            wordStartWidth = lineWidth;
        }
    }

    const float lineHeight = _lineSkip * scale * (item.lineSpacing > 0 ? item.lineSpacing : 1.0f);
    const float total = lineHeight * float(lines.size());
    const int a = static_cast<int>(item.alignment);
    // Alignment counts row by row: 5 is row 1, column 2, the middle right.
    const int row = a / 3, column = a % 3;  // rows: upper, middle, lower; columns: left, centre, right
    // y grows upward, so this is the top edge of the first line. In a rectangle from 0 to 100 with
    // 60 of text, it is 100, 80 or 60.
    float top = row == 0 ? item.rect.yMax() : row == 1 ? item.rect.center().y + total * 0.5f : item.rect.y + total;
    for (const std::u32string& line : lines) {
        float width = 0;
        for (char32_t c : line) width += Get(c, item.bold).advance * scale;
        float x = column == 0 ? item.rect.x : column == 1 ? item.rect.center().x - width * 0.5f : item.rect.xMax() - width;
        for (char32_t c : line) {
            const Glyph& g = Get(c, item.bold);
            // Spaces and missing glyphs have no width: they add no quad but still move the pen.
            if (g.width > 0)
                out.push_back({Rect{x, top - g.height * scale, g.width * scale, g.height * scale}, g.uv});
            x += g.advance * scale;
        }
        top -= lineHeight;
    }
}

}  // namespace platform
