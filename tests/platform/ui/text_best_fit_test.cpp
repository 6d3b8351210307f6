// Best fit: the size chosen for a text that would not fit its rectangle, over a font whose
// every character is half a unit wide and whose lines are one unit apart.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text.h"

namespace {

using platform::Text;

struct HalfWidthFont : platform::TextMetrics {
    float Advance(char32_t, bool bold) override { return bold ? 0.6f : 0.5f; }
    float LineHeight() override { return 1.0f; }
};

TEST(TextBestFit, TheLargestSizeAtWhichTheTextFitsWithoutCuttingAWord) {
    struct Case {
        const char* what;
        std::string text;
        float width, height, maxSize, minSize;
        bool wrap, bold;
        float expected;
    };
    const Case cases[] = {
        // 10 characters at 20: 100 wide, one line 20 high.
        {"fits as it is", "Play again", 120, 30, 20, 8, true, false, 20},
        {"one line too narrow, two lines fit", "Play again", 60, 50, 20, 8, true, false, 20},
        // "Nochmal spielen": two lines of 7 letters (the space hangs) 3.5 s wide and 2 s high.
        {"shrinks to two lines", "Nochmal spielen", 70, 35, 30, 8, true, false, 17},
        // A 24-letter word must fit on one line: 24 x 0.5 x s <= 100 -> s = 8.
        {"a long word is never cut", "Datenschutzerklärungsamt", 100, 200, 30, 6, true, false, 8},
        {"bold glyphs are wider", "Datenschutzerklärungsamt", 100, 200, 30, 6, true, true, 6},
        {"never below the minimum", "Datenschutzerklärungsamt", 100, 200, 30, 12, true, false, 12},
        {"without wrapping the line must fit", "Weiter spielen", 70, 200, 30, 4, false, false, 10},
        {"hard breaks count as lines", "A\nB\nC\nD", 100, 40, 20, 4, true, false, 10},
        {"a minimum above the maximum is the maximum", "Datenschutzerklärungsamt", 10, 10, 14, 20, true, false, 14},
    };
    HalfWidthFont font;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Text::BestFitSize(c.text, c.width, c.height, c.maxSize, c.minSize, 1.0f, c.wrap, c.bold, font), c.expected)
            << c.what;
    }
}

TEST(TextBestFit, LinesBreakBeforeTheWordThatCrossesTheEdge) {
    HalfWidthFont font;
    bool cut = true;
    const auto lines = Text::BreakLines(U"ab cd ef", 10, 26, true, false, font, &cut);
    EXPECT_EQ(lines, (std::vector<std::u32string>{U"ab cd ", U"ef"}));
    EXPECT_FALSE(cut);
    Text::BreakLines(U"abcdefgh", 10, 26, true, false, font, &cut);
    EXPECT_TRUE(cut);
    EXPECT_EQ(Text::Decode("Zur\xC3\xBC" "ck\xFF"), U"Zur\u00FCck\uFFFD");
}

}  // namespace
