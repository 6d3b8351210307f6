/*
 * Reads numbers from configuration text without throwing, and shortens numbers for display. Both
 * parsers trim the text, drop one leading plus and hand the rest to from_chars, which ignores the
 * locale; a result counts only when the whole text was consumed. ToFloatFix logs a failure before
 * falling back, ToInt falls back silently.
 */
#include "framework/common/sharp_extension.h"

#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

#include "framework/common/number_format.h"
#include "platform/app/debug.h"

namespace Quorvel {
namespace {

std::string_view TrimSpaces(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a leading "-" but not "+"; both signs are valid in configuration text.
std::string_view SkipPlus(std::string_view text) {
    // A plus before another sign stays, so "+-5" fails to parse instead of reading as -5; a lone
    // "+" stays and fails too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

float SharpExtension::ToFloatFix(std::optional<std::string_view> obj, float defaultValue) {
    if (!obj) return defaultValue;
    // The view parsed below points into this copy, so it must live until parsing ends. "1,5"
    // becomes 1.5, but "1,234.5" becomes "1.234.5", which stops at the second point and is
    // rejected.
    std::string text(*obj);
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    std::string_view body = SkipPlus(TrimSpaces(text));

    float result = 0;
    const char* end = body.data() + body.size();
    auto [ptr, ec] = std::from_chars(body.data(), end, result, std::chars_format::general);
    // from_chars accepts "inf" and "nan" without an error, hence the separate finite check.
    if (body.empty() || ec != std::errc{} || ptr != end || !std::isfinite(result)) {
        platform::Debug::LogError("ToFloatFix: \"" + std::string(*obj) + "\" is not a number, using " +
                                  NumberFormat::Fixed(defaultValue, 6));
        return defaultValue;
    }
    return result;
}

int SharpExtension::ToInt(std::optional<std::string_view> obj, int defaultValue) {
    if (!obj) return defaultValue;
    std::string_view body = SkipPlus(TrimSpaces(*obj));
    int result = 0;
    const char* end = body.data() + body.size();
    auto [ptr, ec] = std::from_chars(body.data(), end, result, 10);
    if (body.empty() || ec != std::errc{} || ptr != end) return defaultValue;
    return result;
}

bool SharpExtension::IsNumber(char ch) { return (ch >= '0' && ch <= '9') || ch == ',' || ch == '.'; }

std::string SharpExtension::ToShortNumberString(float value) {
    static constexpr std::array<const char*, 5> kSuffixes{"", "K", "M", "B", "T"};
    std::size_t count = 0;
    // 10000 itself stays whole; 12000000 goes to 12000, then 12, and gets "M". Negative values and
    // NaN fail the comparison and keep no suffix.
    while (value > 10000.0f && count < 4) {
        value /= 1000.0f;
        ++count;
    }
    if (count > 0) return NumberFormat::Fixed(value, 0) + kSuffixes[count];
    // Truncation of a value outside int would be undefined; the ends of the range stand in.
    if (std::isnan(value)) return "0";
    // Only the lower end needs a check, since anything above 10000 has already returned with a
    // suffix.
    if (value <= static_cast<float>(INT_MIN)) return std::to_string(INT_MIN);
    return std::to_string(static_cast<int>(value));
}

std::string SharpExtension::ToShortNumberString(int value) { return ToShortNumberString(static_cast<float>(value)); }

}  // namespace Quorvel
