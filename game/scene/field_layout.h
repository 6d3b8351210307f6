#pragma once
// Where things stand on the game's field, and its layers. The field runs along +Z: the home at
// the near end, the robots' spawn rows at the far end; X runs across. One unit is about a metre.

#include <array>

#include <glm/vec3.hpp>

namespace Sources::FieldLayout {

// Layers the aiming, the robots' rays and the axe's hits tell apart.
constexpr int kGroundLayer = 8;
constexpr int kRobotLayer = 9;
constexpr int kAxeLayer = 10;
constexpr int kBarricadeLayer = 11;
constexpr int kObstacleLayer = 12;
/// Names the layers above; called once by the scene builder (idempotent).
void RegisterLayers();

constexpr glm::vec3 kHomePosition{0, 0, 0};
// Far enough in front of the home that the camera sees the whole figure over its roof.
constexpr glm::vec3 kPlayerPosition{0, 0, 3.3f};
constexpr glm::vec3 kEnemyDestination{0, 0, 0};

/// The playable ground: robots walk and the axe flies inside it.
constexpr float kFieldHalfWidth = 5.5f;
constexpr float kFieldNearZ = -3.0f;
constexpr float kFieldFarZ = 21.0f;

/// Spawn points, two staggered rows across the far end, facing the home. A landing places its
/// k-th robot at point k, so the front row fills first.
constexpr int kSpawnColumns = 9;
constexpr int kSpawnRows = 2;
constexpr int kSpawnPointCount = kSpawnColumns * kSpawnRows;
constexpr float kSpawnFrontZ = 17.5f;
constexpr float kSpawnRowGap = 1.6f;
constexpr float kSpawnSpacing = 1.15f;
/// Point k, front row first, from the middle outward so small landings come down the centre.
glm::vec3 SpawnPoint(int k);

/// Where the barricade may be put: a line across the field in front of the home.
constexpr std::array<glm::vec3, 3> kBarricadePoints{{{-1.6f, 0, 6.0f}, {0, 0, 6.5f}, {1.6f, 0, 6.0f}}};

}  // namespace Sources::FieldLayout
