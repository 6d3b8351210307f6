/*
 * Upper-cases the first byte of a copy; the unsigned cast keeps toupper defined for negative
 * chars.
 */
#include "framework/common/string_extension.h"

#include <cctype>

std::string StringExtension::ToFirstUpper(std::string_view s) {
    std::string result(s);
    if (!result.empty()) result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}
