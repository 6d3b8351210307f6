#pragma once
// The thrower: takes the drawn path and sends the axe along it.

#include "game/round/registered_script.h"

namespace Sources {

class Player : public RegisteredScript {
public:
    /// The axe back in the hand, nothing in flight.
    void ResetPlayer();
};

}  // namespace Sources
