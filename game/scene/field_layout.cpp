/*
 * Names the physics layers and works out robot spawn positions from an index by arithmetic alone,
 * keeping no state.
 */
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
    // Point 12 is row 1, column 3: x is 2 * 1.15 + 0.575 = 2.875 and z is 19.1. Index 18 wraps
    // round to point 0.
    const int row = (k / kSpawnColumns) % kSpawnRows;
    const int column = k % kSpawnColumns;
    // 0, +1, -1, +2, -2, ...: the middle first.
    const int offset = (column + 1) / 2 * (column % 2 == 1 ? 1 : -1);
    const float stagger = row == 1 ? kSpawnSpacing * 0.5f : 0.0f;
    return {float(offset) * kSpawnSpacing + stagger, 0, kSpawnFrontZ + float(row) * kSpawnRowGap};
}

}  // namespace Sources::FieldLayout
