#pragma once
// Where things stand on the game's field, and its layers. The field runs along +Z: the home at
// the near end, the robots' spawn rows at the far end; X runs across. One unit is about a metre.
//
// The proportions are measured against the axe: it flies at a fixed speed, so the far spawn row
// sits close enough that a throw there and back stays under three seconds. The camera then comes
// close enough for a robot in the front half to stand some 70 px tall on a 540x960 phone.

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
// Just in front of the home's towers, so robots that stop around the home stand ahead of the
// warrior (a drawn path only runs forward) and their beams pass beside the figure.
constexpr glm::vec3 kPlayerPosition{0, 0, 2.8f};
// Far behind the home: the robots walk in nearly parallel lanes across the field's width and
// fan out on an arc around the home, instead of converging onto one column down the middle.
constexpr glm::vec3 kEnemyDestination{0, 0, -12.0f};

/// The playable ground: robots walk and the axe flies inside it.
constexpr float kFieldHalfWidth = 5.0f;
constexpr float kFieldNearZ = -2.5f;
constexpr float kFieldFarZ = 11.9f;

/// Spawn points, two staggered rows across the far end, facing the home. A landing places its
/// k-th robot at point k, so the front row fills first.
constexpr int kSpawnColumns = 9;
constexpr int kSpawnRows = 2;
constexpr int kSpawnPointCount = kSpawnColumns * kSpawnRows;
constexpr float kSpawnFrontZ = 10.0f;
constexpr float kSpawnRowGap = 1.1f;
constexpr float kSpawnSpacing = 1.05f;
/// Point k, front row first, spread over the width (see the order in the source).
glm::vec3 SpawnPoint(int k);

/// Where the barricade may be put: across the robots' lanes in front of the home. The fence is
/// as wide as the lanes are there, so a placed barricade holds the whole landing.
constexpr std::array<glm::vec3, 3> kBarricadePoints{{{-0.3f, 0, 6.1f}, {0, 0, 6.4f}, {0.3f, 0, 6.1f}}};
constexpr float kBarricadeWidth = 7.2f;

/// The camera: behind and above the home, the whole field in view on a 9:16 screen.
constexpr glm::vec3 kCameraPosition{0, 11.5f, -3.6f};
constexpr float kCameraPitch = 60.0f;
constexpr float kCameraFieldOfView = 56.0f;

}  // namespace Sources::FieldLayout
