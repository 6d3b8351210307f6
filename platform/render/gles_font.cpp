#include "platform/render/gles_font.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/app/debug.h"
#include "platform/io/file_text.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPad = 2;

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0 && i + std::size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);  // a broken byte shows as a box instead of eating the rest
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

float AdvanceOf(TTF_Font* font, char32_t c) {
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return float(advance);
}

}  // namespace

GlesFont::~GlesFont() {
    if (_texture) glDeleteTextures(1, &_texture);
    if (_regular) TTF_CloseFont(static_cast<TTF_Font*>(_regular));
    if (_bold) TTF_CloseFont(static_cast<TTF_Font*>(_bold));
    if (_regular || _bold) TTF_Quit();
}

bool GlesFont::Load(const std::filesystem::path& regular, const std::filesystem::path& bold, int pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("Font: SDL_ttf does not start: ") + TTF_GetError());
        return false;
    }
    _pixelSize = std::clamp(pixelSize, 8, 128);
    // Read like every other asset (a plain file, capped); SDL_ttf reads the bytes from memory,
    // which must then live as long as the font.
    constexpr FileCap kCap{64u << 20, "a font"};
    std::string problem;
    auto open = [&](const std::filesystem::path& path, std::string& bytes) -> TTF_Font* {
        if (FileText::Read(path, kCap, bytes, problem) != FileText::Result::Read) return nullptr;
        TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, _pixelSize);
        if (!font) problem = TTF_GetError();
        return font;
    };
    TTF_Font* r = open(regular, _regularBytes);
    TTF_Font* b = r ? open(bold, _boldBytes) : nullptr;
    if (!r || !b) {
        Debug::LogError("Font: cannot open '" + (r ? bold : regular).string() + "': " + problem + "; text is not drawn");
        if (r) TTF_CloseFont(r);
        TTF_Quit();
        return false;
    }
    _regular = r;
    _bold = b;
    _lineSkip = float(TTF_FontLineSkip(r));
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ResetAtlas();
    return true;
}

void GlesFont::ResetAtlas() {
    _glyphs.clear();
    _penX = _penY = _rowHeight = 0;
    std::vector<std::uint8_t> zero(std::size_t(kAtlasSize) * kAtlasSize, 0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

const GlesFont::Glyph& GlesFont::Get(char32_t c, bool bold) {
    const std::uint64_t key = (std::uint64_t(bold) << 32) | c;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    auto* font = static_cast<TTF_Font*>(bold ? _bold : _regular);
    Glyph g;
    g.advance = AdvanceOf(font, c);
    SDL_Surface* raw = (c == ' ' || c == '\t') ? nullptr : TTF_RenderGlyph32_Blended(font, Uint32(c), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
        if (_penX + s->w + kPad > kAtlasSize) {
            _penX = 0;
            _penY += _rowHeight + kPad;
            _rowHeight = 0;
        }
        if (_penY + s->h + kPad > kAtlasSize) {
            if (!_warnedFull) Debug::LogWarning("Font: the glyph atlas is full; starting it again");
            _warnedFull = true;
            SDL_FreeSurface(s);
            ResetAtlas();
            return Get(c, bold);
        }
        // Coverage only: colour comes from the text.
        std::vector<std::uint8_t> alpha(std::size_t(s->w) * s->h);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) alpha[std::size_t(y) * s->w + x] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(s);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        // Atlas rows run top-down like the surface: v grows toward the glyph's bottom.
        g.uv = Rect{float(_penX) / kAtlasSize, float(_penY) / kAtlasSize, float(s->w) / kAtlasSize, float(s->h) / kAtlasSize};
        g.width = float(s->w);
        g.height = float(s->h);
        _penX += s->w + kPad;
        _rowHeight = std::max(_rowHeight, s->h);
        SDL_FreeSurface(s);
    }
    return _glyphs.emplace(key, g).first->second;
}

float GlesFont::Measure(std::string_view utf8, float fontSize, bool bold) {
    if (!loaded()) return 0;
    float w = 0;
    for (char32_t c : Decode(utf8)) w += Get(c, bold).advance;
    return w * fontSize / float(_pixelSize);
}

float GlesFont::Advance(char32_t c, bool bold) { return loaded() ? Get(c, bold).advance / float(_pixelSize) : 0.0f; }

float GlesFont::LineHeight() { return loaded() ? _lineSkip / float(_pixelSize) : 0.0f; }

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
        if (item.wrap && lineWidth + adv > item.rect.width && !line.empty() && c != ' ') {
            if (wordStart > 0) {  // carry the word begun on this line over
                std::u32string carried = line.substr(wordStart);
                line.erase(wordStart);
                lines.push_back(carried);
                lineWidth -= wordStartWidth;
            } else {
                lines.emplace_back();
                lineWidth = 0;
            }
            wordStart = 0;
            wordStartWidth = 0;
        }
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
    const int row = a / 3, column = a % 3;  // rows: upper, middle, lower; columns: left, centre, right
    float top = row == 0 ? item.rect.yMax() : row == 1 ? item.rect.center().y + total * 0.5f : item.rect.y + total;
    for (const std::u32string& line : lines) {
        float width = 0;
        for (char32_t c : line) width += Get(c, item.bold).advance * scale;
        float x = column == 0 ? item.rect.x : column == 1 ? item.rect.center().x - width * 0.5f : item.rect.xMax() - width;
        for (char32_t c : line) {
            const Glyph& g = Get(c, item.bold);
            if (g.width > 0)
                out.push_back({Rect{x, top - g.height * scale, g.width * scale, g.height * scale}, g.uv});
            x += g.advance * scale;
        }
        top -= lineHeight;
    }
}

}  // namespace platform
