#pragma once
// The template of the pooled "+N" over a robot that scored.

#include <memory>

namespace platform {
class Prefab;
}

namespace Sources::ScorePopupPrefab {

/// Built once and shared.
std::shared_ptr<platform::Prefab> Get();

}  // namespace Sources::ScorePopupPrefab
