#pragma once

#include <string>
#include <string_view>

namespace Quorvel {

class UrlEscape {
public:
    /// `text` as one URL query value: letters, digits and "-._~" stay, every other byte is %XX.
    static std::string Escape(std::string_view text);
};

}  // namespace Quorvel
