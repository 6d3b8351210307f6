#pragma once
// The robot templates the spawner's pools make: model, body volume, probe and beam points,
// laser, blue and red shields, skin and the stand-in health bar, with the layers they see.

#include <memory>

#include "game/enemies/e_robot_type.h"

namespace platform {
class Prefab;
}

namespace Sources::RobotPrefabs {

/// The template of one kind; built once per call.
std::shared_ptr<platform::Prefab> Make(e_RobotType type);

}  // namespace Sources::RobotPrefabs
