#pragma once
// Number parsing with fallbacks for configuration values, and short number texts.

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace Quorvel {

class SharpExtension {
public:
    /// Parses a float the same way on every device: "," counts as the decimal point, white
    /// space around it, a sign and an exponent are accepted. `defaultValue` when `obj` is
    /// empty; when the text is not a finite number, an error line names it and `defaultValue`
    /// is returned, so one bad cell never stops the values after it.
    static float ToFloatFix(std::optional<std::string_view> obj, float defaultValue);
    /// A decimal integer with an optional sign, white space around it trimmed; `defaultValue`
    /// when `obj` is empty or the text is not an integer in range (the empty text included).
    static int ToInt(std::optional<std::string_view> obj, int defaultValue);
    /// Digits and the two decimal separators "," and "."; not the sign.
    static bool IsNumber(char ch);
    /// "key=value\n" per entry, in the dictionary's own order. Values need `operator<<`.
    template <class Dictionary>
    static std::string ToStringFull(const Dictionary& list);
    /// Above 10000 the value is divided by 1000 (at most four times) and printed whole with
    /// "K", "M", "B" or "T"; otherwise it prints truncated to an integer.
    static std::string ToShortNumberString(float value);
    static std::string ToShortNumberString(int value);
};

template <class Dictionary>
std::string SharpExtension::ToStringFull(const Dictionary& list) {
    std::ostringstream out;
    for (const auto& [key, value] : list) out << key << "=" << value << "\n";
    return out.str();
}

}  // namespace Quorvel
