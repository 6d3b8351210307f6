#pragma once
// The pooled hit, death and annihilation effects.

#include "game/round/registered_script.h"

namespace Sources {

class SFX_Effects : public RegisteredScript {
public:
    /// Returns every effect to its pool.
    void ResetAllSFX();
};

}  // namespace Sources
