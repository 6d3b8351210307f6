#pragma once
// The in-game health bars over robots, the barricade and the home.

#include "game/round/registered_script.h"

namespace Sources {

class UIGameEffects : public RegisteredScript {
public:
    /// Returns every health bar to its pool.
    void ClearAllEffects();
};

}  // namespace Sources
