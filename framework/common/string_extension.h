#pragma once
// Text helpers shared by the framework and the game (global, as the callers expect).

#include <string>
#include <string_view>

class StringExtension {
public:
    /// `s` with its first character upper-cased (ASCII); the empty text stays empty.
    static std::string ToFirstUpper(std::string_view s);
};
