#include "game/defences/home_damage_stages.h"

#include <algorithm>

#include "game/config/game_config.h"
#include "game/defences/home.h"
#include "platform/scene/game_object.h"

namespace Sources {

void HomeDamageStages::LateUpdate() {
    Home* home = m_home.get();
    if (home == nullptr) return;
    const int full = std::max(1, Balance().HomeHP);
    const int n = static_cast<int>(m_stages.size());
    // Stage k shows at hp <= full * (n + 1 - k) / (n + 1); counted in integers, so no rounding.
    const long long hp = home->IntactLook() ? full : std::clamp(home->HP(), 0, full);
    int shown = 0;
    for (int k = 1; k <= n; ++k)
        if (hp * (n + 1) <= static_cast<long long>(full) * (n + 1 - k)) shown = k;
    if (shown == m_shown) return;
    m_shown = shown;
    for (int k = 0; k < n; ++k)
        if (platform::GameObject* stage = m_stages[static_cast<std::size_t>(k)].get()) stage->SetActive(k < shown);
}

}  // namespace Sources
