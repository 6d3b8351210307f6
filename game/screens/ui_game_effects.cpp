/*
 * Gives ClearAllEffects an empty body, so calling it changes nothing.
 */
#include "game/screens/ui_game_effects.h"

namespace Sources {

void UIGameEffects::ClearAllEffects() {}

}  // namespace Sources
