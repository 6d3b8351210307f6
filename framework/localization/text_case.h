#pragma once
// Upper and lower case for UTF-8 texts in the scripts the game's languages use: ASCII, the
// Latin-1 letters (ä, é, ø ...) and basic Cyrillic. Other characters are left as they are.

#include <string>
#include <string_view>

namespace Quorvel::Localization {

class TextCase {
public:
    static std::string Upper(std::string_view text);
    static std::string Lower(std::string_view text);
    /// The first character upper-cased, the rest as written.
    static std::string FirstUpper(std::string_view text);
};

}  // namespace Quorvel::Localization
