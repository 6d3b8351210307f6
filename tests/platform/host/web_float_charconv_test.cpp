// The browser build's floating-point to_chars/from_chars against the real ones of the desktop's
// library: the same text out, the same values and errors in.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#define AXE_WEB_CHARCONV_FUNCTIONS_ONLY
#include "platform/host/web_compat/float_charconv.h"

namespace {

// The reference side. Without a format argument the library picks the shorter of plain and
// scientific notation, while chars_format::fixed rules the exponent out.
template <class T>
std::string Real(T v, bool fixed) {
    // Room for the longest fixed text: the largest double has 309 digits before the point, and
    // 5e-324 takes 326 characters, "0." and then 324 decimals.
    char buf[400];
    auto r = fixed ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed) : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Takes the same arguments as Real, so the two strings compare directly. The error check is an
// EXPECT because a fatal ASSERT can only be used in a function that returns void.
template <class T>
std::string Ours(T v, bool fixed) {
    char buf[400];
    auto r = axe_web_charconv::Shortest(buf, buf + sizeof buf, v, fixed, false);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

template <class T>
void ExpectSameText(T v) {
    EXPECT_EQ(Ours(v, false), Real(v, false)) << "shortest of " << double(v);
    EXPECT_EQ(Ours(v, true), Real(v, true)) << "fixed of " << double(v);
}

TEST(WebFloatCharconv, ShortestTextMatchesTheLibrary) {
    // The edges: both zeros, magnitudes around the switch to an exponent, the smallest subnormal
    // and normal values, the maximum, the infinities, and 0.1 + 0.2, which needs 17 digits.
    const double doubles[] = {0.0, -0.0, 1.0, -1.5, 0.1, 0.3, 100.0, 1234.5678, 1e16, 1e20, 1e21, 1e-5, 1e-7, 123456789.0,
                              5e-324, 2.2250738585072014e-308, std::numeric_limits<double>::max(), 0.1 + 0.2,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double d : doubles) ExpectSameText(d);
    const float floats[] = {0.0f, 0.18f, 1.0f / 3.0f, 16777216.0f, 1e-45f, 3.4028235e38f, 1e10f, -7.5e-3f, 0.02f};
    for (float f : floats) ExpectSameText(f);

    std::mt19937_64 random(7);
    // Random bit patterns, unlike random values from a range, reach exponents of every size. The
    // fixed seed makes a failure repeatable.
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        ASSERT_EQ(Ours(d, false), Real(d, false)) << "bits " << bits;
        // The low half of the same draw serves as the float, so a draw whose double is not finite
        // tests no float either.
        const auto fbits = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(f)) {
            ASSERT_EQ(Ours(f, false), Real(f, false)) << "bits " << fbits;
        }
    }
}

TEST(WebFloatCharconv, TooSmallABufferIsReported) {
    // "1234.5" takes six characters, so three cannot hold it. The returned pointer must then be
    // the end of the buffer, as with the standard function.
    char buf[3];
    const auto r = axe_web_charconv::Shortest(buf, buf + sizeof buf, 1234.5, false, false);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(WebFloatCharconv, ReadingMatchesTheLibrary) {
    const char* texts[] = {"1.5", "-2e3", "+1", " 1", "0x10", ".5", "5.", "1e", "1e+", "1e+5x", "inf", "-Infinity", "nan",
                           "1e400", "abc", "", "-", "00012.50", "3.4028235e38", "2.5e-3,7"};
    for (const char* text : texts) {
        const char* end = text + std::strlen(text);
        // None of the texts reads as -42, so a value still at -42 after an error shows that the
        // failed read wrote nothing.
        double real = -42, ours = -42;
        const auto a = std::from_chars(text, end, real);
        const auto b = axe_web_charconv::Read(text, end, ours);
        EXPECT_EQ(b.ec, a.ec) << '"' << text << '"';
        EXPECT_EQ(b.ptr - text, a.ptr - text) << '"' << text << '"';
        // NaN is unequal to itself, so for "nan" only the error and the end position are compared.
        if (a.ec == std::errc() && !std::isnan(real)) {
            EXPECT_EQ(ours, real) << '"' << text << '"';
        }
        if (a.ec != std::errc()) {
            EXPECT_EQ(ours, -42) << "left alone on \"" << text << '"';
        }
    }
}

TEST(WebFloatCharconv, ShortestTextReadsBackExactly) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    for (int i = 0; i < 5000; ++i) {
        const double d = wide(random);
        char buf[64];
        const auto w = axe_web_charconv::Shortest(buf, buf + sizeof buf, d, false, false);
        double back = 0;
        // Reading stops at w.ptr because the written text has no terminating zero.
        const auto r = axe_web_charconv::Read(buf, w.ptr, back);
        ASSERT_EQ(r.ec, std::errc());
        ASSERT_EQ(back, d) << std::string(buf, w.ptr);
    }
}

}  // namespace
