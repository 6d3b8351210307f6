/*
 * Does arithmetic on a float mantissa and a power of 1000, and turns such numbers into text and
 * back. Each operation works on the two fields in place, may leave them out of range midway, and
 * relies on Trim to restore the single form that CompareTo and ToString expect. Exponent sums are
 * made in 64 bits and clamped on the way back, so they cannot wrap. The fields are public, so code
 * that writes them directly has to call Trim before comparing.
 */
#include "framework/common/big_number.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <limits>

#include "framework/common/big_math.h"
#include "framework/common/list_extensions.h"
#include "framework/common/number_format.h"
#include "framework/common/sharp_extension.h"
#include "platform/app/debug.h"

namespace Quorvel {
namespace {

// Exponents saturate instead of wrapping: a number that big is already past every suffix.
std::int32_t ClampExp(std::int64_t e) {
    if (e > INT32_MAX) return INT32_MAX;
    if (e < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(e);
}

// Computed in double because 1000^13 already exceeds a float. Past the double range it gives
// infinity, and dividing by that yields 0.
double Pow1000(std::int64_t n) { return std::pow(1000.0, static_cast<double>(n)); }

}  // namespace

BigNumber::BigNumber(float v, std::int32_t e) : value(v), exp(e) { Trim(); }

void BigNumber::Trim() {
    if (!std::isfinite(value)) {
        platform::Debug::LogError("BigNumber is not a finite number; using 0");
        value = 0;
        exp = 0;
        return;
    }
    if (value == 0) {
        exp = 0;
        return;
    }
    // Below one the number lives at exp 0, never at a negative power.
    if (exp < 0) {
        // Folds the negative power into the mantissa, which may leave it large: (5000000, -1)
        // becomes 5000 at exp 0, and the loop below makes that (5, 1).
        value = static_cast<float>(value * Pow1000(exp));
        exp = 0;
    }
    if (std::trunc(value) != 0) {
        // Truncation treats both signs alike and moves exactly 1000 up to (1, 1).
        while (std::trunc(value / 1000.0f) != 0) {
            value /= 1000.0f;
            exp = ClampExp(std::int64_t{exp} + 1);
        }
        return;
    }
    // A mantissa below one moves down until it is whole again or the power runs out.
    while (std::trunc(value) == 0 && exp > 0) {
        // For example (0.25, 1) becomes (250, 0).
        value *= 1000.0f;
        --exp;
    }
}

void BigNumber::Append(float v, std::int32_t e) {
    if (e < exp) {
        // The term with the smaller power is rescaled to the larger one: 1.5K + 500 adds 0.5 to
        // 1.5 and gives (2, 1). A term many powers smaller vanishes in float rounding.
        v = static_cast<float>(v / Pow1000(std::int64_t{exp} - e));
    } else if (exp < e) {
        value = static_cast<float>(value / Pow1000(std::int64_t{e} - exp));
        exp = e;
    }
    value = v + value;
    Trim();
}

void BigNumber::MultiplyFloat(float m) {
    if (m == 0) {
        value = 0;
        exp = 0;
        return;
    }
    // An infinite mantissa would never leave the loop below, so Trim turns it into 0 first.
    if (!std::isfinite(value)) {
        Trim();
        return;
    }
    // Shrinking the mantissa before the product keeps a large untrimmed value from overflowing the
    // float.
    while (value > 1000.0f) {
        value /= 1000.0f;
        exp = ClampExp(std::int64_t{exp} + 1);
    }
    value *= m;
    Trim();
}

void BigNumber::Multiply(const BigNumber& m) {
    // Squaring in place works: m.exp is read before exp is written, and m.value is passed by
    // value. (2, 1) times (600, 1) gives 1200 at exp 2, trimmed to (1.2, 3).
    exp = ClampExp(std::int64_t{exp} + m.exp);
    MultiplyFloat(m.value);
}

void BigNumber::DivisionFloat(float m) {
    if (m == 0) {
        platform::Debug::LogError("BigNumber division by zero; the number is left unchanged");
        return;
    }
    // An infinite divisor skips the scaling, which would never end, and the quotient becomes 0.
    if (std::isfinite(m)) {
        while (m > 1000.0f) {
            m /= 1000.0f;
            // Each 1000 taken out of the divisor lowers the result's power: 5K / 2000 becomes 5 /
            // 2 at exp 0, so 2.5.
            exp = ClampExp(std::int64_t{exp} - 1);
        }
    }
    value /= m;
    Trim();
}

void BigNumber::Division(const BigNumber& m) {
    // Tested before exp changes; the same test in DivisionFloat would come too late to leave the
    // number untouched.
    if (m.value == 0) {
        platform::Debug::LogError("BigNumber division by zero; the number is left unchanged");
        return;
    }
    exp = ClampExp(std::int64_t{exp} - m.exp);
    DivisionFloat(m.value);
}

void BigNumber::Pow(int p) {
    if (p == 0) {
        value = 1;
        exp = 0;
        return;
    }
    if (p <= 1) return;
    const float startValue = value;
    const std::int64_t startExp = exp;
    float v = value;
    std::int64_t e = exp;
    // Rescaling after each product keeps v small: (50, 1) squared gives 2500 at exp 2, then (2.5,
    // 3). If v still stops being finite, the loop ends and Trim makes the result 0.
    for (int i = 0; i < p - 1 && std::isfinite(v); ++i) {
        e += startExp;
        v *= startValue;
        while (v > 1000.0f) {
            v /= 1000.0f;
            ++e;
        }
    }
    value = v;
    exp = ClampExp(e);
    // Without this, 10^3 would stay (1000, 0) and compare below 1K.
    Trim();
}

int BigNumber::CompareTo(const BigNumber& num) const {
    // Zero counts as positive, so it ranks above every negative number here.
    const int sign = value >= 0 ? 1 : -1;
    const int otherSign = num.value >= 0 ? 1 : -1;
    if (sign != otherSign) return sign < otherSign ? -1 : 1;
    // Zero always has exp 0, so its power says nothing about size and the mantissas decide.
    if (exp == num.exp || value == 0 || num.value == 0) {
        if (value < num.value) return -1;
        return value > num.value ? 1 : 0;
    }
    const int byExp = num.exp < exp ? 1 : -1;
    // A larger power is further from zero: bigger when positive, smaller when negative.
    return sign > 0 ? byExp : -byExp;
}

BigNumber::operator float() const {
    if (exp > exp_limit) {
        platform::Debug::LogError("BigNumber greater than the float maximum value");
        return value < 0 ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
    }
    return static_cast<float>(value * Pow1000(exp));
}

BigNumber::operator int() const {
    // Powers past the limit become infinity so that the range test below catches them too.
    const double plain = exp > exp_limit ? (value < 0 ? -HUGE_VAL : HUGE_VAL) : value * Pow1000(exp);
    // The bounds are open because the cast truncates: -2147483648.5 still fits as INT_MIN.
    if (std::isnan(plain) || plain >= 2147483648.0 || plain <= -2147483649.0) {
        platform::Debug::LogError("BigNumber greater than the int maximum value");
        return value < 0 ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(plain);
}

std::string BigNumber::ToString() const {
    if (exp <= 0) return NumberFormat::Fixed(static_cast<float>(value * Pow1000(exp)), 0);
    // From exp 30 on the last suffix is used, so (2, 30) and (2, 31) print the same text.
    const std::size_t index = exp < 30 ? static_cast<std::size_t>(exp) : 30;
    return NumberFormat::Fixed(value, 2) + BigMath::Articles[index];
}

BigNumber BigNumber::Parce(std::string_view text, std::span<const std::string> articles) {
    std::string compact;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    }
    // One character leaves no room for both a digit and a suffix, so it is read as a plain number.
    if (compact.size() <= 1) return BigNumber(SharpExtension::ToFloatFix(compact, 0), 0);

    // The suffix is what is left of the last two characters once leading non-letters
    // ("5" of "5M", but also "." of "1.5" or "-" of "-5") are dropped.
    std::string suffix = compact.substr(compact.size() - 2);
    for (int pass = 0; pass < 2; ++pass) {
        if (suffix.empty() || std::isalpha(static_cast<unsigned char>(suffix[0]))) break;
        suffix.erase(0, 1);
        for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Only the letters kept in suffix are cut off: "2.5M" leaves "2.5", while "1.5" stays whole.
    compact.resize(compact.size() - suffix.size());

    int e = ListExtensions::IndexOf(articles, suffix);
    if (e < 0) {
        platform::Debug::LogError("Articles not found");
        e = 0;
    }
    return BigNumber(SharpExtension::ToFloatFix(compact, 0), e);
}

}  // namespace Quorvel
