#pragma once
// Layers 0-31, their names and bit masks over them.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

/// A set of layers as a bit mask: bit n stands for layer n.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    /// Every layer.
    static constexpr int AllLayers = ~0;
    /// Every layer but "Ignore Raycast" (2): what a ray sees when no mask is given.
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    constexpr LayerMask() = default;
    constexpr LayerMask(int maskValue) : value(maskValue) {}  // NOLINT: masks read as ints in the game's code
    constexpr operator int() const { return value; }          // NOLINT

    /// True when the layer's bit is set; false for a layer outside 0-31.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    /// The layer with this name, the lowest one if several share it; -1 when none has it.
    static int NameToLayer(std::string_view layerName);
    /// The layer's name; empty for an unnamed layer or one outside 0-31.
    static std::string LayerToName(int layer);
    /// The mask of the named layers. An unknown name is logged as a warning and left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    template <class... Names>
    static int GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }
    /// Names a layer (empty clears it). A layer outside 0-31 is logged as an error and ignored.
    static void SetLayerName(int layer, std::string_view layerName);
    /// Back to the engine's names: "Default", "TransparentFX", "Ignore Raycast", "Water" (4), "UI" (5).
    static void ResetLayerNames();

    int value = 0;
};

}  // namespace platform
