#include "game/scene/field_layout.h"

#include "platform/physics/layer_mask.h"

namespace Sources::FieldLayout {

void RegisterLayers() {
    platform::LayerMask::SetLayerName(kGroundLayer, "Ground");
    platform::LayerMask::SetLayerName(kRobotLayer, "Robot");
    platform::LayerMask::SetLayerName(kAxeLayer, "Axe");
    platform::LayerMask::SetLayerName(kBarricadeLayer, "Barricade");
    platform::LayerMask::SetLayerName(kObstacleLayer, "Obstacle");
}

glm::vec3 SpawnPoint(int k) {
    const int row = (k / kSpawnColumns) % kSpawnRows;
    // The middle, then both edges, then in between: even a small landing spreads over the
    // field's width and takes the lanes apart.
    constexpr int kOrder[kSpawnColumns] = {0, 4, -4, 2, -2, 1, -3, -1, 3};
    const int offset = kOrder[k % kSpawnColumns];
    const float stagger = row == 1 ? kSpawnSpacing * 0.5f : 0.0f;
    return {float(offset) * kSpawnSpacing + stagger, 0, kSpawnFrontZ + float(row) * kSpawnRowGap};
}

}  // namespace Sources::FieldLayout
