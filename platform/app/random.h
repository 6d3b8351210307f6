#pragma once
// The engine's shared random stream: seedable so a headless run or a test can repeat itself.

#include <cstdint>

namespace platform {

class Random {
public:
    /// Restarts the stream from a seed; the same seed gives the same sequence.
    static void InitState(std::uint32_t seed);
    /// An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float value();
    /// The next raw 32 bits.
    static std::uint32_t NextUInt();
};

}  // namespace platform
