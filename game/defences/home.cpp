#include "game/defences/home.h"

#include "game/config/game_config.h"
#include "game/round/game.h"

namespace Sources {

void Home::ResetHome() {
    auto config = Game::Config();
    m_hp = config ? config->HomeHP : GameConfig{}.HomeHP;
}

void Home::Damage(int value, glm::vec3) {
    m_hp -= value;
    m_onUpdateHealth.Invoke();
    if (m_hp <= 0) m_onDie.Invoke();
}

}  // namespace Sources
