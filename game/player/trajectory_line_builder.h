#pragma once
// Draws a path as a line.

#include "game/round/registered_script.h"

namespace Sources {

class TrajectoryLineBuilder : public RegisteredScript {};

}  // namespace Sources
