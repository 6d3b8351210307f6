#include "game/player/player.h"

namespace Sources {

void Player::ResetPlayer() {}

}  // namespace Sources
