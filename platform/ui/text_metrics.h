#pragma once
// What text layout needs of a font, per unit of font size, so sizes can be chosen without a
// graphics API. The renderer's font provides it.

namespace platform {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// Horizontal advance of one character at font size 1.
    virtual float Advance(char32_t c, bool bold) = 0;
    /// Distance from one line to the next at font size 1 (before line spacing).
    virtual float LineHeight() = 0;
};

}  // namespace platform
