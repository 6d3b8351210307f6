#include "game/defences/home.h"

#include "game/config/game_config.h"
#include "game/round/game.h"

namespace Sources {

void Home::ResetHome() {
    auto config = Game::Config();
    m_hp = config ? config->HomeHP : GameConfig{}.HomeHP;
}

}  // namespace Sources
