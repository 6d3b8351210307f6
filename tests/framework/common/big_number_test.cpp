/*
 * Checks BigNumber, which holds a number as value times 1000 to the power exp, together with the
 * suffix table behind its text form. Tables of inputs mostly go through ExpectFields, which looks
 * at both stored fields, so a result of the right size in the wrong form still fails. Tests of bad
 * input announce the error with ExpectError, then use a LogCapture to count the lines and check
 * the fallback result.
 */
#include "framework/common/big_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "framework/common/big_math.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "tests/support/log_expectations.h"

using platform::LogCapture;
using platform::LogChannel;
using Quorvel::BigMath;
using Quorvel::BigNumber;

namespace {

// The power must match exactly, while the value may differ by a relative error plus 1e-7. For 250
// that allows about 0.00025; for an expected 0 the relative part vanishes and just the 1e-7
// remains.
void ExpectFields(const BigNumber& n, float value, int exp, float relative = 1e-6f) {
    EXPECT_NEAR(n.value, value, std::fabs(value) * relative + 1e-7f);
    EXPECT_EQ(n.exp, exp);
}

// Sets the fields directly and so skips the normalising constructor, which would turn 500 with
// power -1 into 0.5 with power 0.
BigNumber Raw(float value, int exp) {
    BigNumber n;
    n.value = value;
    n.exp = exp;
    return n;
}

}  // namespace

// The index is the power of a thousand. Entries 1 to 4 are single letters and the pairs start at
// 5, so "AZ" lands at 5 + 25 = 30.
TEST(BigMathTest, ArticlesRunFromPlainThroughAZ) {
    EXPECT_EQ(BigMath::Articles[0], "");
    EXPECT_EQ(BigMath::Articles[1], "K");
    EXPECT_EQ(BigMath::Articles[4], "T");
    EXPECT_EQ(BigMath::Articles[5], "AA");
    EXPECT_EQ(BigMath::Articles[6], "AB");
    EXPECT_EQ(BigMath::Articles[30], "AZ");
}

// A value of 1000 or more is divided down and its power raised; a value below 1 is multiplied up
// while there is power left to take. So 0.0005 with power 2 goes through 0.5 with power 1 to 500
// with power 0, but 0.4 with power 0 stays. Negative powers are brought up to 0, as in 5000 with
// power -1 becoming 5, and zero loses its power. The sign plays no part: -4200 with power 1 is
// -4.2 with power 2.
TEST(BigNumberTest, ConstructionNormalisesIntoOneToThousand) {
    struct Case {
        float value;
        int exp;
        float wantValue;
        int wantExp;
    } cases[] = {
        {1500, 0, 1.5f, 1},   {999, 0, 999, 0},        {5000, 0, 5, 1},      {500, 0, 500, 0},
        {2.5e9f, 0, 2.5f, 3}, {-4200, 1, -4.2f, 2},    {0.5f, 1, 500, 0},    {0.0005f, 2, 500, 0},
        {0.4f, 0, 0.4f, 0},   {0, 3, 0, 0},            {5000, -1, 5, 0},     {2e6f, -1, 2, 1},
        {1, -1, 0.001f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " e" << c.exp);
        ExpectFields(BigNumber(c.value, c.exp), c.wantValue, c.wantExp);
    }
    ExpectFields(BigNumber(1500), 1.5f, 1);
    ExpectFields(BigNumber(2500.0f), 2.5f, 1);
}

// The given power is dropped too: infinity with power 2 ends as plain 0. Each bad value logs its
// own line.
TEST(BigNumberTest, NonFiniteValueBecomesZeroWithErrorLine) {
    axe_test::ExpectError("BigNumber is not a finite number; using");
    LogCapture log;
    ExpectFields(BigNumber(std::numeric_limits<float>::infinity(), 2), 0, 0);
    ExpectFields(BigNumber(std::nanf(""), 0), 0, 0);
    EXPECT_EQ(log.Count(LogChannel::Error, "BigNumber is not a finite number"), 2);
}

// Without a suffix the text is a whole number, so 999.4 prints as 999 and 0.6 as 1. Powers past
// the end of the table reuse the last suffix, so 7 with power 40 reads "7AZ" and the text doesn't
// identify the number. The float nearest 1.005 lies slightly below it but must still round up to
// 1.01. Raw(500, -1) stands for 0.5 and prints as 1.
TEST(BigNumberTest, ToStringUsesSuffixAndAtMostTwoDecimals) {
    struct Case {
        BigNumber number;
        const char* text;
    } cases[] = {
        {BigNumber(1500, 0), "1.5K"}, {BigNumber(999, 0), "999"},       {BigNumber(20, 2), "20M"},
        {BigNumber(3.25f, 5), "3.25AA"}, {BigNumber(2, 1), "2K"},       {BigNumber(1.005f, 1), "1.01K"},
        {BigNumber(1.2345f, 4), "1.23T"}, {BigNumber(-1.5f, 1), "-1.5K"}, {BigNumber(999.4f, 0), "999"},
        {BigNumber(0.4f, 0), "0"},     {BigNumber(0.6f, 0), "1"},       {BigNumber(7, 40), "7AZ"},
        {BigNumber(1, 30), "1AZ"},     {Raw(500, -1), "1"},             {BigNumber(0), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.number.ToString(), c.text);
    }
}

// Spaces are ignored, a comma works as the decimal point, and a lower-case "k" is accepted. The
// result is normalised like any other, so "1500" without a suffix comes back as 1.5 with power 1.
TEST(BigNumberTest, ParceReadsMantissaAndSuffix) {
    struct Case {
        const char* text;
        float value;
        int exp;
    } cases[] = {
        {"2.5M", 2.5f, 2},  {"7k", 7, 1},      {"12", 12, 0},       {"5", 5, 0},
        {"3.25AA", 3.25f, 5}, {"1.5", 1.5f, 0}, {"-5", -5, 0},       {"-1.5K", -1.5f, 1},
        {"1,5K", 1.5f, 1},  {" 2 . 5 B ", 2.5f, 3}, {"1500", 1.5f, 1}, {"4AZ", 4, 30},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectFields(BigNumber::Parce(c.text, BigMath::Articles), c.value, c.exp);
    }
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty());
}

// The mantissa survives and the power falls back to 0. Although "7k" is read as K, "3.25aa"
// doesn't match "AA", so it ends as 3.25.
TEST(BigNumberTest, ParceOfUnknownSuffixLogsAndUsesPlainPower) {
    axe_test::ExpectError("Articles not found");
    LogCapture log;
    ExpectFields(BigNumber::Parce("5Q", BigMath::Articles), 5, 0);
    ExpectFields(BigNumber::Parce("3.25aa", BigMath::Articles), 3.25f, 0);
    EXPECT_EQ(log.Count(LogChannel::Error, "Articles not found"), 2);
}

TEST(BigNumberTest, AdditionAndSubtractionAlignPowers) {
    ExpectFields(BigNumber(1, 1) - BigNumber(500, 0), 500, 0);
    ExpectFields(BigNumber(1, 1) + BigNumber(1, 0), 1.001f, 1);
    ExpectFields(BigNumber(999, 0) + BigNumber(2, 0), 1.001f, 1);
    // Five against a million adds 0.000005, which is larger than the tolerance of about 0.0000011,
    // so dropping the small operand would fail here.
    ExpectFields(BigNumber(1, 2) + BigNumber(5, 0), 1.000005f, 2);
    ExpectFields(BigNumber(3, 0) - BigNumber(2, 1), -1.997f, 1);
    ExpectFields(BigNumber(2, 1) + 500, 2.5f, 1);
}

TEST(BigNumberTest, ResultsBelowOneAreExactNotRandom) {
    // Two different seeds must give the same answers: nothing here may draw a random number.
    for (std::uint32_t seed : {1u, 99u}) {
        platform::Random::InitState(seed);
        ExpectFields(BigNumber(1, 1) - BigNumber(1, 1), 0, 0);
        // Needs a wider tolerance: in thousands this is 1 - 0.9995, and the float error of 0.9995
        // becomes much larger relative to the small difference.
        ExpectFields(BigNumber(1, 1) - BigNumber(999.5f, 0), 0.5f, 0, 1e-4f);
        ExpectFields(BigNumber(5, 0) / BigNumber(2, 1), 0.0025f, 0);
        ExpectFields(BigNumber(3, 2) / BigNumber(6, 2), 0.5f, 0);
    }
}

// Multiplying adds the powers and dividing subtracts them, then the result is normalised. So 500
// with power 1 times 4 is 2000 with power 1, stored as 2 with power 2, and 1 with power 1 divided
// by 4 is 0.25, stored as 250 with power 0.
TEST(BigNumberTest, MultiplicationAndDivision) {
    ExpectFields(BigNumber(2, 1) * BigNumber(3, 2), 6, 3);
    ExpectFields(BigNumber(500, 1) * BigNumber(4, 0), 2, 2);
    ExpectFields(BigNumber(500, 1) * 4, 2, 2);
    ExpectFields(BigNumber(2, 1) * 2.5f, 5, 1);
    ExpectFields(BigNumber(2, 1) * 0, 0, 0);
    ExpectFields(BigNumber(5, 3) * -2, -10, 3);
    ExpectFields(BigNumber(6, 3) / BigNumber(2, 1), 3, 2);
    ExpectFields(BigNumber(6, 3) / 3000, 2, 2);
    ExpectFields(BigNumber(1, 1) / 4.0f, 250, 0);
}

// Both the plain and the BigNumber divisor are covered, and each division logs once.
TEST(BigNumberTest, DivisionByZeroLogsAndKeepsNumber) {
    axe_test::ExpectError("BigNumber division by zero; the number is left unchanged");
    LogCapture log;
    ExpectFields(BigNumber(6, 3) / 0, 6, 3);
    ExpectFields(BigNumber(6, 3) / BigNumber(0), 6, 3);
    EXPECT_EQ(log.Count(LogChannel::Error, "division by zero"), 2);
}

// Power 0 gives 1 and a negative power leaves the number as it was, so 7 with power 2 survives
// Pow(-3). Otherwise values and powers grow together: 50 with power 1 cubed is 125000 with power
// 3, stored as 125 with power 4.
TEST(BigNumberTest, PowRepeatsMultiplication) {
    struct Case {
        BigNumber base;
        int p;
        float value;
        int exp;
    } cases[] = {
        {BigNumber(2, 1), 2, 4, 2},  {BigNumber(10, 0), 3, 1, 1}, {BigNumber(50, 1), 3, 125, 4},
        {BigNumber(-20, 0), 3, -8, 1}, {BigNumber(7, 2), 0, 1, 0}, {BigNumber(7, 2), 1, 7, 2},
        {BigNumber(7, 2), -3, 7, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base.ToString() << "^" << c.p);
        BigNumber n = c.base;
        n.Pow(c.p);
        ExpectFields(n, c.value, c.exp);
    }
    BigNumber thousand(10, 0);
    thousand.Pow(3);
    EXPECT_TRUE(thousand == BigNumber(1000));
}

// Among negatives a higher power means a smaller number, so -5 with power 2 comes before -3 with
// power 1. The other pairs cover mixed signs, zero and fractions, where comparing powers alone
// isn't enough.
TEST(BigNumberTest, ComparisonsFollowNumericOrder) {
    // Each pair is listed smaller first.
    struct Case {
        BigNumber small;
        BigNumber large;
    } cases[] = {
        {BigNumber(999, 0), BigNumber(1, 1)},    {BigNumber(5, 1), BigNumber(6, 1)},
        {BigNumber(-1, 0), BigNumber(0)},        {BigNumber(-5, 2), BigNumber(-3, 1)},
        {BigNumber(-1, 3), BigNumber(1, 0)},     {BigNumber(0), BigNumber(0.001f, 0)},
        {BigNumber(0.5f, 0), BigNumber(1, 1)},   {BigNumber(5, 0) / BigNumber(2, 1), BigNumber(0.5f, 0)},
        {BigNumber(-999, 1), BigNumber(-1, 1)},  {BigNumber(1, 5), BigNumber(1, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.small.ToString() << " < " << c.large.ToString());
        EXPECT_EQ(c.small.CompareTo(c.large), -1);
        EXPECT_EQ(c.large.CompareTo(c.small), 1);
        EXPECT_TRUE(c.small < c.large);
        EXPECT_TRUE(c.large > c.small);
        EXPECT_TRUE(c.small <= c.large);
        EXPECT_FALSE(c.small >= c.large);
        EXPECT_FALSE(c.small == c.large);
    }
    // Both are 1.5 with power 2 once built, so different spellings of one number must compare
    // equal.
    BigNumber a(1.5f, 2), b(1500, 1);
    EXPECT_EQ(a.CompareTo(b), 0);
    EXPECT_TRUE(a == b && a.Equals(b) && a <= b && a >= b);
    EXPECT_FALSE(a < b || a > b);
}

TEST(BigNumberTest, ConversionToPlainNumbers) {
    EXPECT_FLOAT_EQ(static_cast<float>(BigNumber(2, 3)), 2e9f);
    EXPECT_EQ(static_cast<int>(BigNumber(2, 3)), 2000000000);
    EXPECT_EQ(static_cast<int>(BigNumber(1.5f, 1)), 1500);
    // Conversion to int cuts toward zero instead of rounding, so -2.9 gives -2.
    EXPECT_EQ(static_cast<int>(BigNumber(-2.9f, 0)), -2);
    EXPECT_FLOAT_EQ(static_cast<float>(BigNumber(0.25f, 0)), 0.25f);
}

// The sign picks the end of the range. For float the limit is reached by power: 2 with power 3
// still converts, while 2 with power 4 gives the maximum.
TEST(BigNumberTest, ConversionBeyondRangeLogsAndSaturates) {
    axe_test::ExpectError("BigNumber greater than the float maximum value");
    axe_test::ExpectError("BigNumber greater than the int maximum value");
    LogCapture log;
    EXPECT_EQ(static_cast<float>(BigNumber(2, 4)), std::numeric_limits<float>::max());
    EXPECT_EQ(static_cast<float>(BigNumber(-2, 4)), std::numeric_limits<float>::lowest());
    EXPECT_EQ(log.Count(LogChannel::Error, "BigNumber greater than the float maximum value"), 2);

    EXPECT_EQ(static_cast<int>(BigNumber(2, 4)), INT_MAX);
    // Inside the power limit yet beyond int: truncating would be undefined.
    EXPECT_EQ(static_cast<int>(BigNumber(3, 3)), INT_MAX);
    // Three billion either way is past the int range of about 2.147 billion, so a limit on the
    // power alone wouldn't catch this case.
    EXPECT_EQ(static_cast<int>(BigNumber(-3, 3)), INT_MIN);
    EXPECT_EQ(log.Count(LogChannel::Error, "BigNumber greater than the int maximum value"), 3);
}
