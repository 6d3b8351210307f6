#pragma once
// Culture-independent number text: a point as decimal separator, whatever the device locale says.

#include <string>

namespace Quorvel {

class NumberFormat {
public:
    /// The value rounded half away from zero to at most `maxDecimals` decimals, trailing zeros
    /// dropped ("0.##" style; 0 decimals gives "0" style). Rounds the shortest text that reads
    /// back as the float, so 1.005f prints as 1.01 the way a player reads it. Never "-0";
    /// non-finite values print as "0".
    static std::string Fixed(float value, int maxDecimals);
};

}  // namespace Quorvel
