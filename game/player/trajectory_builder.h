#pragma once
// Turns a drag on the field into the axe's path.

#include "game/round/registered_script.h"

namespace Sources {

class TrajectoryBuilder : public RegisteredScript {};

}  // namespace Sources
