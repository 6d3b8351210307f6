/*
 * Checks the parsing of numbers from text, the short form for large numbers and a few small string
 * helpers, mostly from tables of input and expected result. In the parsing tables the fallback
 * differs from each valid result, so a silent fallback cannot pass for a successful parse. Float
 * parsing logs an error for text that is no number, which the tests count; integer parsing falls
 * back quietly.
 */
#include "framework/common/sharp_extension.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/common/string_extension.h"
#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

using platform::LogCapture;
using platform::LogChannel;
using Quorvel::SharpExtension;

TEST(SharpExtensionTest, ToFloatFixParsesBothSeparatorsAnywhere) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"1,5", 1.5f}, {"1.5", 1.5f}, {" -2.5e1 ", -25}, {"+3", 3}, {".5", 0.5f},
        {"\t7\n", 7},  {"1E-2", 0.01f}, {"-0,25", -0.25f}, {"42", 42},
    };
    LogCapture log;
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SharpExtension::ToFloatFix(c.text, 9), c.value) << c.text;
    // Valid text must parse without a single log line, whichever separator it uses.
    EXPECT_TRUE(log.Entries().empty());
    // Missing text is not treated as malformed: it gives the fallback without an error, while the
    // empty string in the next test logs one.
    EXPECT_FLOAT_EQ(SharpExtension::ToFloatFix(std::nullopt, 7), 7);
}

TEST(SharpExtensionTest, ToFloatFixOfNonNumberLogsAndFallsBack) {
    axe_test::ExpectError("ToFloatFix");
    LogCapture log;
    // Some of these would get past a plain parser: "inf" and "nan" are words that std::strtof
    // accepts, "1e99" is beyond the float range, and "1,000.5" has two separators.
    const char* bad[] = {"abc", "", "  ", "1.5x", "1,000.5", "inf", "nan", "1e99", "+-1", "0x10"};
    for (const char* text : bad) EXPECT_FLOAT_EQ(SharpExtension::ToFloatFix(text, 0.1f), 0.1f) << text;
    // One error for each entry, so no bad text is passed over silently.
    EXPECT_EQ(log.Count(LogChannel::Error, "ToFloatFix"), static_cast<int>(std::size(bad)));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "\"abc\" is not a number, using 0.1"));
}

TEST(SharpExtensionTest, ToIntParsesTrimmedDecimalOrFallsBack) {
    struct Case {
        // Optional, so that a missing text can be told from an empty one; both give the fallback.
        std::optional<std::string_view> text;
        int value;
    } cases[] = {
        {" 42 ", 42},  {"-3", -3},          {"+7", 7},     {"0", 0},         {"4.5", 1},
        {"", 1},       {"   ", 1},          {"abc", 1},    {"12abc", 1},     {"0x10", 1},
        {"99999999999", 1}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {std::nullopt, 1},
    };
    // "4.5" is refused, not cut to 4, and 99999999999 falls back instead of wrapping, while both
    // ends of the int range still parse.
    for (const auto& c : cases) EXPECT_EQ(SharpExtension::ToInt(c.text, 1), c.value) << c.text.value_or("null");
}

TEST(SharpExtensionTest, IsNumberAcceptsDigitsAndSeparatorsOnly) {
    for (char c : std::string("0123456789,.")) EXPECT_TRUE(SharpExtension::IsNumber(c)) << c;
    // Signs and the exponent letter are refused here although ToFloatFix accepts them within a
    // number. '/' and ':' are the ASCII neighbours of '0' and '9' and would expose a range that is
    // one too wide.
    for (char c : std::string("-+ eaZ/:")) EXPECT_FALSE(SharpExtension::IsNumber(c)) << c;
}

TEST(SharpExtensionTest, ToShortNumberStringShortensOnlyAboveTenThousand) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {9999, "9999"},     {10000, "10000"},      {10001, "10K"},   {15000, "15K"},
        {15500, "16K"},     {14499, "14K"},        {9999.9f, "9999"}, {2.5e7f, "25M"},
        {3e9f, "3000M"}, {3e10f, "30B"},{4e13f, "40T"},        {5e16f, "50000T"}, {0, "0"},
        {-15000, "-15000"}, {-0.5f, "0"},          {-1e30f, "-2147483648"},
    };
    // Up to 10000 the fraction is cut, so 9999.9 gives 9999; above it the scaled value is rounded,
    // so 15500 becomes 15.5 and then 16K. 3e9 still reads 3000M, so the next suffix starts later
    // than at a thousand million. Negative values are not shortened, and -1e30 stops at the lowest
    // int.
    for (const auto& c : cases) EXPECT_EQ(SharpExtension::ToShortNumberString(c.value), c.text) << c.value;
    EXPECT_EQ(SharpExtension::ToShortNumberString(15000), "15K");
    EXPECT_EQ(SharpExtension::ToShortNumberString(9999), "9999");
}

TEST(SharpExtensionTest, ToStringFullWritesOneLinePerEntryInOrder) {
    std::vector<std::pair<std::string, std::string>> fields{{"b", "2"}, {"a", "x y"}};
    // "b" stays ahead of "a": entries are written in the order given, not sorted.
    EXPECT_EQ(SharpExtension::ToStringFull(fields), "b=2\na=x y\n");
    EXPECT_EQ(SharpExtension::ToStringFull(std::vector<std::pair<std::string, int>>{}), "");
}

TEST(StringExtensionTest, ToFirstUpperChangesOnlyTheFirstCharacter) {
    EXPECT_EQ(StringExtension::ToFirstUpper("english"), "English");
    // The remaining letters keep their case and are not lowered.
    EXPECT_EQ(StringExtension::ToFirstUpper("eNGLISH"), "ENGLISH");
    EXPECT_EQ(StringExtension::ToFirstUpper("1st"), "1st");
    EXPECT_EQ(StringExtension::ToFirstUpper(""), "");
}
