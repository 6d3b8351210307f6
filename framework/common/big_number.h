#pragma once
// A number far beyond machine integers: a small mantissa times a power of one thousand.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Quorvel {

struct BigNumber {
    /// The largest exp that converts back to a plain number.
    static constexpr int exp_limit = 3;

    float value = 0;  // normally 1 <= |value| < 1000 once trimmed
    std::int32_t exp = 0;  // power of 1000

    BigNumber() = default;
    /// value x 1000^exp, normalised.
    BigNumber(float value, std::int32_t exp);
    BigNumber(float value) : BigNumber(value, 0) {}
    BigNumber(double value) : BigNumber(static_cast<float>(value), 0) {}
    BigNumber(int value) : BigNumber(static_cast<float>(value), 0) {}

    /// value x 1000^exp when exp <= exp_limit (truncated for int). Beyond that, or beyond the
    /// int range, an error line is written and the type's largest value of the same sign returned.
    explicit operator float() const;
    explicit operator int() const;

    /// Adds v x 1000^e in place.
    void Append(float v, std::int32_t e);
    void Multiply(const BigNumber& m);
    void MultiplyFloat(float m);
    void Division(const BigNumber& m);
    /// Division by zero writes an error line and leaves the number unchanged.
    void DivisionFloat(float m);
    /// p = 0 gives 1; p = 1 and below leave the number as it is.
    void Pow(int p);
    /// Normalises: 1 <= |value| < 1000, or exp 0 for numbers below one (so every number has one
    /// form and compares by exp first). A value that is not finite writes an error line and
    /// becomes 0.
    void Trim();

    /// -1, 0 or 1, by numeric order.
    int CompareTo(const BigNumber& num) const;
    /// Both fields exactly equal.
    bool Equals(const BigNumber& other) const { return value == other.value && exp == other.exp; }
    /// "999" at exp 0; "1.5K", "20M", "3.25AA" above (at most two decimals; "AZ" caps the suffix).
    std::string ToString() const;

    /// "2.5M" -> (2.5, 2), "7k" -> (7, 1), "12" -> (12, 0); spaces are ignored. An unknown
    /// suffix writes "Articles not found" and counts as exp 0.
    static BigNumber Parce(std::string_view text, std::span<const std::string> articles);

    friend BigNumber operator+(BigNumber a, const BigNumber& b) {
        a.Append(b.value, b.exp);
        return a;
    }
    friend BigNumber operator-(BigNumber a, const BigNumber& b) {
        a.Append(-b.value, b.exp);
        return a;
    }
    friend BigNumber operator*(BigNumber a, const BigNumber& b) {
        a.Multiply(b);
        return a;
    }
    friend BigNumber operator/(BigNumber a, const BigNumber& b) {
        a.Division(b);
        return a;
    }
    // Plain numbers scale the mantissa directly instead of being turned into big numbers.
    template <class N>
        requires std::integral<N> || std::floating_point<N>
    friend BigNumber operator*(BigNumber a, N m) {
        a.MultiplyFloat(static_cast<float>(m));
        return a;
    }
    template <class N>
        requires std::integral<N> || std::floating_point<N>
    friend BigNumber operator/(BigNumber a, N m) {
        a.DivisionFloat(static_cast<float>(m));
        return a;
    }

    friend bool operator==(const BigNumber& a, const BigNumber& b) { return a.Equals(b); }
    friend bool operator<(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) == -1; }
    friend bool operator>(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) == 1; }
    friend bool operator<=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) != 1; }
    friend bool operator>=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) != -1; }
};

}  // namespace Quorvel
