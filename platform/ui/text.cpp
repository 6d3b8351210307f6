/*
 * Prepares label text for drawing: applies the case, decodes UTF-8, breaks lines and picks a font
 * size. BestFitSize decodes once and then tries sizes through Fits, which breaks the text with
 * BreakLines and measures the result. Widths are advances at size 1 multiplied by the font size,
 * and no state is kept between calls.
 */
#include "platform/ui/text.h"

#include <cmath>

namespace platform {

std::string Text::displayedText() const {
    std::string out = text;
    if (textCase == Case::AsTyped) return out;
    for (char& ch : out) {
        // Bytes of multi-byte UTF-8 characters lie outside both letter ranges, so they pass
        // through untouched.
        if (textCase == Case::Upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (textCase == Case::Lower && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
}

}  // namespace platform

namespace platform {

std::u32string Text::Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character. For C3 A9, extra is 1, cp starts as 3 and becomes (3 << 6) |
        // 0x29 = 0xE9.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the string fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + std::size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the bad byte is skipped, so a valid character after it survives: C3 followed by
            // 'A' gives U+FFFD and 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// The same greedy breaking the renderer's font draws with, so a size chosen here is the one seen.
std::vector<std::u32string> Text::BreakLines(std::u32string_view text, float fontSize, float width, bool wrap, bool bold,
                                             TextMetrics& metrics, bool* cutWord) {
    if (cutWord) *cutWord = false;
    std::vector<std::u32string> lines(1);
    float lineWidth = 0, wordStartWidth = 0;
    std::size_t wordStart = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lineWidth = wordStartWidth = 0;
            wordStart = 0;
            continue;
        }
        const float adv = metrics.Advance(c, bold) * fontSize;
        std::u32string& line = lines.back();
        // A space never starts a soft-broken line; it stays at the end of the old one, even past
        // the width. The empty check keeps a character wider than the line from producing blank
        // lines.
        if (wrap && lineWidth + adv > width && !line.empty() && c != U' ') {
            if (wordStart > 0) {
                // With advances of 1 and width 4, "ab cd" overflows at 'd': "c" is carried over,
                // lineWidth drops from 4 to 1, and the lines become "ab " and "cd".
                std::u32string carried = line.substr(wordStart);
                line.erase(wordStart);
                lines.push_back(carried);
                lineWidth -= wordStartWidth;
            } else {
                if (cutWord) *cutWord = true;
                lines.emplace_back();
                lineWidth = 0;
            }
            // Zero means this line has no break point yet, so another overflow before a space cuts
            // the word.
            wordStart = 0;
            wordStartWidth = 0;
        }
        lines.back().push_back(c);
        lineWidth += adv;
        if (c == U' ') {
            wordStart = lines.back().size();
            wordStartWidth = lineWidth;
        }
    }
    return lines;
}

namespace {

bool Fits(std::u32string_view text, float size, float width, float height, float lineSpacing, bool wrap, bool bold,
          TextMetrics& metrics) {
    bool cut = false;
    const auto lines = Text::BreakLines(text, size, width, wrap, bold, metrics, &cut);
    if (cut) return false;
    const float lineHeight = metrics.LineHeight() * size * (lineSpacing > 0 ? lineSpacing : 1.0f);
    if (lineHeight * float(lines.size()) > height) return false;
    for (const auto& line : lines) {
        // Trailing spaces count: centred and right-aligned lines are placed by their whole width.
        float w = 0;
        for (char32_t c : line) w += metrics.Advance(c, bold) * size;
        if (w > width) return false;
    }
    return true;
}

}  // namespace

float Text::BestFitSize(std::string_view utf8, float width, float height, float maxSize, float minSize, float lineSpacing,
                        bool wrap, bool bold, TextMetrics& metrics) {
    if (minSize > maxSize) minSize = maxSize;
    const std::u32string text = Decode(utf8);
    if (Fits(text, maxSize, width, height, lineSpacing, wrap, bold, metrics)) return maxSize;
    // Whole sizes below the largest: fitting only gets easier as the size falls, so bisect.
    int lo = int(std::ceil(minSize)), hi = int(std::ceil(maxSize)) - 1;  // answer in [lo, hi], or minSize
    // With both limits 10, lo is 10 and hi is 9, so no whole size is left to try. minSize is
    // returned here even if the text does not fit at it.
    if (lo > hi || !Fits(text, float(lo), width, height, lineSpacing, wrap, bold, metrics)) return minSize;
    while (lo < hi) {
        // Rounding up makes lo = mid advance; with lo 10 and hi 11, rounding down would try 10
        // forever. lo is always a size that fits.
        const int mid = (lo + hi + 1) / 2;
        if (Fits(text, float(mid), width, height, lineSpacing, wrap, bold, metrics)) lo = mid;
        else hi = mid - 1;
    }
    return float(lo);
}

}  // namespace platform
