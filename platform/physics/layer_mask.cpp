/*
 * Maps layer names to numbers and back, and turns lists of names into bit masks. All calls share
 * one table of 32 strings, built with the default names on first use. Lookups scan or index it,
 * SetLayerName overwrites one slot and ResetLayerNames replaces the whole table.
 */
#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/app/debug.h"

namespace platform {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable DefaultNames() {
    NameTable names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// Layers are named once while the game sets up, on the main thread, so no lock.
NameTable& Names() {
    static NameTable names = DefaultNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, slot 3 in the default table.
    if (layerName.empty()) return -1;
    const NameTable& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == layerName) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    // Built unsigned so that layer 31 can set the top bit without shifting into a sign bit.
    // "Default" and "UI" give 1 | 32 = 33.
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogWarning("LayerMask: unknown layer name \"" + std::string(name) + "\"");
            continue;
        }
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view layerName) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("LayerMask: layer " + std::to_string(layer) + " is outside 0-31");
        return;
    }
    Names()[layer] = std::string(layerName);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace platform
