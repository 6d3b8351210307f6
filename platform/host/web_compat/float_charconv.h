// Floating-point std::to_chars / std::from_chars for a libc++ that declares only the integer
// ones (the browser build's). Included before every file of that build only; the desktop's
// library has the real ones. Shortest output is found by trying precisions until the text reads
// back as the same value, so it round-trips exactly, and fixed or scientific is chosen by length
// as the standard's shortest form does. Reading goes through strtod/strtof on a copy holding only
// the characters from_chars accepts (no leading space or '+', no hex in the general format).
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace axe_web_charconv {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes s into [first, last) or reports that it does not fit.
inline std::to_chars_result Put(char* first, char* last, const char* s, std::size_t n) {
    if (std::size_t(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, s, n);
    return {first + n, std::errc()};
}

// The fewest significant digits (as "%.*e" text) that read back as v.
template <class T>
inline int ShortestDigits(T v, char* buf, std::size_t size) {
    constexpr int kMost = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int p = 0; p < kMost; ++p) {
        std::snprintf(buf, size, "%.*e", p, double(v));
        const T back = sizeof(T) == sizeof(float) ? T(std::strtof(buf, nullptr)) : T(std::strtod(buf, nullptr));
        if (back == v) return p;
    }
    std::snprintf(buf, size, "%.*e", kMost - 1, double(v));
    return kMost - 1;
}

template <class T>
inline std::to_chars_result Shortest(char* first, char* last, T v, bool fixedOnly, bool scientificOnly) {
    if (std::isnan(v)) return Put(first, last, std::signbit(v) ? "-nan" : "nan", std::signbit(v) ? 4 : 3);
    if (std::isinf(v)) return Put(first, last, v < 0 ? "-inf" : "inf", v < 0 ? 4 : 3);
    char sci[64];
    ShortestDigits(v, sci, sizeof sci);
    // sci is "[-]d[.ddd]e[+-]XX": split into sign, digits and exponent.
    const char* p = sci;
    std::string sign;
    if (*p == '-') {
        sign = "-";
        ++p;
    }
    std::string digits;
    while (*p && *p != 'e') {
        if (*p != '.') digits.push_back(*p);
        ++p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += e;

    std::string fixed = sign;
    if (digits == "0") {
        fixed += "0";
    } else if (exponent < 0) {
        fixed += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        // A whole number: of the texts this long, the exact one is the closest.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(v)));
        fixed += whole;
    } else {
        fixed += digits.substr(0, std::size_t(exponent) + 1) + "." + digits.substr(std::size_t(exponent) + 1);
    }
    const std::string& out = scientificOnly ? scientific : fixedOnly || fixed.size() <= scientific.size() ? fixed : scientific;
    return Put(first, last, out.data(), out.size());
}

inline std::to_chars_result Printf(char* first, char* last, double v, std::chars_format fmt, int precision) {
    const char* format = fmt == std::chars_format::fixed ? "%.*f" : fmt == std::chars_format::scientific ? "%.*e" : fmt == std::chars_format::hex ? "%.*a" : "%.*g";
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format, precision, v);
    if (n < 0 || std::size_t(n) >= sizeof buf) return {last, std::errc::value_too_large};
    // printf's hex form starts "0x"; to_chars's does not.
    const char* s = buf;
    std::size_t len = std::size_t(n);
    if (fmt == std::chars_format::hex) {
        std::string h(buf, len);
        const std::size_t x = h.find("0x");
        if (x != std::string::npos) h.erase(x, 2);
        return Put(first, last, h.data(), h.size());
    }
    return Put(first, last, s, len);
}

// The longest prefix of [first, last) that from_chars would read in the general format.
inline std::size_t MatchGeneral(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    auto word = [&](const char* w) {
        const std::size_t n = std::strlen(w);
        if (std::size_t(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (word("infinity")) return std::size_t(p + 8 - first);
    if (word("inf")) return std::size_t(p + 3 - first);
    if (word("nan")) return std::size_t(p + 3 - first);
    const char* digitsStart = p;
    while (p < last && IsDigit(*p)) ++p;
    bool any = p > digitsStart;
    if (p < last && *p == '.') {
        const char* f = p + 1;
        while (f < last && IsDigit(*f)) ++f;
        if (f > p + 1 || any) {
            any = any || f > p + 1;
            p = f;
        }
    }
    if (!any) return 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* x = p + 1;
        if (x < last && (*x == '+' || *x == '-')) ++x;
        const char* xd = x;
        while (x < last && IsDigit(*x)) ++x;
        if (x > xd) p = x;
    }
    return std::size_t(p - first);
}

template <class T>
inline std::from_chars_result Read(const char* first, const char* last, T& value) {
    const std::size_t n = MatchGeneral(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, n);
    errno = 0;
    char* end = nullptr;
    const T v = sizeof(T) == sizeof(float) ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
    if (errno == ERANGE) return {first + n, std::errc::result_out_of_range};
    value = v;
    return {first + n, std::errc()};
}

}  // namespace axe_web_charconv

// Tests on the desktop compare the functions above with the real ones and leave std alone.
#ifndef AXE_WEB_CHARCONV_FUNCTIONS_ONLY
namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return axe_web_charconv::Shortest(first, last, value, false, false);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return axe_web_charconv::Shortest(first, last, value, false, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    if (fmt == chars_format::fixed) return axe_web_charconv::Shortest(first, last, value, true, false);
    if (fmt == chars_format::scientific) return axe_web_charconv::Shortest(first, last, value, false, true);
    return axe_web_charconv::Shortest(first, last, value, false, false);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
    if (fmt == chars_format::fixed) return axe_web_charconv::Shortest(first, last, value, true, false);
    if (fmt == chars_format::scientific) return axe_web_charconv::Shortest(first, last, value, false, true);
    return axe_web_charconv::Shortest(first, last, value, false, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
    return axe_web_charconv::Printf(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
    return axe_web_charconv::Printf(first, last, double(value), fmt, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return axe_web_charconv::Read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return axe_web_charconv::Read(first, last, value);
}

}  // namespace std
#endif
#endif
