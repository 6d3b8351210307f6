#pragma once
// The point every robot walks toward.

#include "game/round/registered_script.h"

namespace Sources {

class EnemyDestination : public RegisteredScript {};

}  // namespace Sources
