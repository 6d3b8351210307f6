/*
 * Turns a float into decimal text by rounding its digits as characters instead of doing arithmetic
 * on the value. For 1.005 at two decimals the parts are "1" and "005"; "100" is kept, the dropped
 * 5 raises it to "101", and the split gives "1.01".
 */
#include "framework/common/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Quorvel {

std::string NumberFormat::Fixed(float value, int maxDecimals) {
    if (!std::isfinite(value)) return "0";
    if (maxDecimals < 0) maxDecimals = 0;

    // Shortest round-trip digits, so rounding works on the digits the float stands for.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc{}) return "0";
    std::string text(buffer, end);

    auto point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

    std::string digits = whole + fraction.substr(0, std::min<std::size_t>(fraction.size(), maxDecimals));
    std::size_t kept = std::min<std::size_t>(fraction.size(), maxDecimals);
    bool roundUp = fraction.size() > kept && fraction[kept] >= '5';
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            // Every kept digit was 9. For 9.96 at one decimal, "99" turns into "00" and then
            // "100", which prints as "10".
            digits.insert(digits.begin(), '1');
        }
    }

    // Counted from the back, so a digit added in front by the carry falls into the whole part.
    std::size_t wholeLength = digits.size() - kept;
    std::string out = digits.substr(0, wholeLength);
    std::string decimals = digits.substr(wholeLength);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    if (!decimals.empty()) out += "." + decimals;

    // The sign is decided after rounding: -0.004 at two decimals is "0", without a minus.
    bool isZero = out.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !isZero) out.insert(out.begin(), '-');
    return out;
}

}  // namespace Quorvel
