#include "game/cues/home_danger_cue.h"

#include <algorithm>

#include "framework/sounds/i_game_sound.h"
#include "game/defences/home.h"
#include "game/round/game.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace Sources {

void HomeDangerCue::Start() {
    for (auto& edge : m_edges)
        m_fullAlpha.push_back(edge.get() ? edge.get()->color.a : 0.0f);
    Show();
}

void HomeDangerCue::LateUpdate() {
    const float dt = platform::Time::unscaledDeltaTime();
    m_sinceAlarm += dt;
    auto home = Game::Home();
    const int hp = home ? home->HP() : -1;
    // A repaired home (a new round or a continue) only sets the mark; only a loss is a hit.
    if (hp >= 0 && m_lastHp >= 0 && hp < m_lastHp && platform::Time::timeScale() > 0) {
        m_flash = 1;
        if (m_sinceAlarm >= m_alarmInterval) {
            m_sinceAlarm = 0;
            ++m_alarms;
            if (auto sound = Game::Sound()) sound->Play(m_alarmSound);
        }
    }
    m_lastHp = hp;
    if (m_flash <= 0) return;
    m_flash = std::max(0.0f, m_flash - dt / m_flashSeconds);
    Show();
}

void HomeDangerCue::Show() {
    // Quick to come, slow to go: eased out.
    const float k = m_flash * m_flash;
    for (std::size_t i = 0; i < m_edges.size() && i < m_fullAlpha.size(); ++i) {
        platform::Image* edge = m_edges[i].get();
        if (edge == nullptr) continue;
        edge->gameObject()->SetActive(k > 0.001f);
        edge->color.a = m_fullAlpha[i] * k;
    }
}

}  // namespace Sources
