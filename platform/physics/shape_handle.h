#pragma once
// Names one shape of a collision world; stays unequal to any later shape in the same slot.

#include <cstdint>

namespace platform {

struct ShapeHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 only for the null handle

    bool IsNull() const { return generation == 0; }
    bool operator==(const ShapeHandle&) const = default;
};

/// What a query does with trigger shapes: follow the world's setting, skip them or hit them.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace platform
