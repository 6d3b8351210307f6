/*
 * Changes letter case by decoding UTF-8 to code points, mapping each and encoding it again. Upper,
 * Lower and FirstUpper share Convert and differ only in the mapping and in how many characters it
 * may touch.
 */
#include "framework/localization/text_case.h"

namespace Quorvel::Localization {
namespace {

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // 0xF7 is the division sign, which lies among the letters and has no upper case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    // This Cyrillic block lies 80 below, not 32: ё, 0x451, becomes Ё, 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Decodes one character at `i` and moves past it; a malformed byte stands for itself.
char32_t Next(std::string_view s, std::size_t& i, std::size_t& length) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a stray continuation byte counts as one.
    length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken as a single byte, so the loop below never
    // reads past it.
    if (i + length > s.size()) length = 1;
    // Keeps the lead byte's payload bits. For é, bytes C3 A9, this gives 3, and the loop makes (3
    // << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char cont = static_cast<unsigned char>(s[i + k]);
        if ((cont >> 6) != 0x2) {
            length = 1;
            c = b;
            break;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += length;
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

template <class Map>
std::string Convert(std::string_view text, Map map, std::size_t limit) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0, count = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        std::size_t length = 0;
        const char32_t c = Next(text, i, length);
        // A single byte from 0x80 up is malformed: a lone 0xE9 must not be mapped as é and written
        // back as two bytes.
        if (count++ < limit && (length > 1 || c < 0x80)) {
            Append(out, map(c));
        } else {
            out.append(text.substr(start, i - start));  // kept byte for byte
        }
    }
    return out;
}

}  // namespace

std::string TextCase::Upper(std::string_view text) { return Convert(text, ToUpper, std::string::npos); }

std::string TextCase::Lower(std::string_view text) { return Convert(text, ToLower, std::string::npos); }

// The limit counts characters, not letters, so a text starting with a space is unchanged.
std::string TextCase::FirstUpper(std::string_view text) { return Convert(text, ToUpper, 1); }

}  // namespace Quorvel::Localization
