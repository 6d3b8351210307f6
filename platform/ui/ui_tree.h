#pragma once
// One counter for "what the UI draws may have changed shape": caches of draw order and of the
// canvas groups above an element compare against it instead of walking the tree every frame.

#include <cstdint>

namespace platform {

class UiTree {
public:
    /// Bumped whenever a RectTransform joins, leaves or moves in a hierarchy or among its
    /// siblings, and whenever a graphic, canvas or canvas group is enabled or disabled.
    static std::uint64_t version();
    /// Called by the UI classes on each of those changes; invalidates every cache at once.
    static void Changed();
};

}  // namespace platform
