#pragma once
// The template of the pooled health bar: a small world-space bar that faces the camera.

#include <memory>

namespace platform {
class Prefab;
}

namespace Sources::HealthBarPrefab {

/// Built once and shared.
std::shared_ptr<platform::Prefab> Get();

}  // namespace Sources::HealthBarPrefab
