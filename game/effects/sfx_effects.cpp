#include "game/effects/sfx_effects.h"

namespace Sources {

void SFX_Effects::ResetAllSFX() {}

}  // namespace Sources
