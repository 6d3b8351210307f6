#pragma once
// Suffixes of the powers of one thousand, as incremental games print them.

#include <array>
#include <string>

namespace Quorvel {

class BigMath {
public:
    /// Index = power of 1000: "", "K", "M", "B", "T", then "AA" to "AZ" (31 in all).
    static const std::array<std::string, 31> Articles;
};

}  // namespace Quorvel
