/*
 * Answers a drag that starts while the player's WasBussy is set by leaving a fading trail of dots.
 * OnBeginDrag decides once for the whole gesture and lays the first dot, OnDrag adds more as the
 * pointer travels, and Update shrinks and fades them until they are switched off. m_dots and m_age
 * run in parallel, so one index means the same dot in both.
 */
#include "game/cues/refused_drag_cue.h"

#include <glm/geometric.hpp>

#include "framework/sounds/i_game_sound.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"

namespace Sources {

void RefusedDragCue::OnEnable() {
    // Sized to m_dots here and indexed by it later, so the list of dots must not grow while the
    // cue is enabled.
    m_age.assign(m_dots.size(), m_fadeSeconds);
    m_refusing = false;
    m_refused = 0;
    for (auto& dot : m_dots)
        if (platform::Image* image = dot.get()) image->gameObject()->SetActive(false);
}

int RefusedDragCue::VisibleDots() const {
    int n = 0;
    for (const auto& dot : m_dots)
        if (const platform::Image* image = dot.get(); image && image->gameObject()->activeSelf()) ++n;
    return n;
}

void RefusedDragCue::OnBeginDrag(platform::PointerEventData& eventData) {
    auto player = Game::Player();
    m_refusing = player && player->WasBussy;
    if (!m_refusing) return;
    ++m_refused;
    if (auto sound = Game::Sound()) sound->Play(m_sound);
    LayDot(eventData.position);
}

void RefusedDragCue::OnDrag(platform::PointerEventData& eventData) {
    // Measured from the last dot laid, not from the last event, so a slow drag made of tiny steps
    // still adds up to a new dot.
    if (m_refusing && glm::distance(eventData.position, m_last) >= m_dotSpacing) LayDot(eventData.position);
}

void RefusedDragCue::OnEndDrag(platform::PointerEventData&) { m_refusing = false; }

void RefusedDragCue::LayDot(glm::vec2 at) {
    m_last = at;
    if (m_dots.empty()) return;
    // Wraps before use, so once the dots run out the one laid longest ago is taken again, even if
    // still visible. The empty check above keeps this from dividing by zero.
    m_next %= m_dots.size();
    if (platform::Image* image = m_dots[m_next].get()) {
        image->gameObject()->SetActive(true);
        image->transform()->SetPosition({at.x, at.y, 0});
        m_age[m_next] = 0;
    }
    ++m_next;
}

void RefusedDragCue::Update() {
    // Real time: the answer fades even while the clock is held.
    const float dt = platform::Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < m_dots.size(); ++i) {
        platform::Image* image = m_dots[i].get();
        if (image == nullptr || !image->gameObject()->activeSelf()) continue;
        m_age[i] += dt;
        // Falls from 1 to 0 over the fade. At 0.275 s of 0.55 s it is 0.5, which gives an alpha of
        // 0.375 and a scale of 0.8.
        const float left = 1.0f - m_age[i] / m_fadeSeconds;
        if (left <= 0) {
            image->gameObject()->SetActive(false);
            continue;
        }
        image->color.a = 0.75f * left;
        image->transform()->SetLocalScale(glm::vec3(0.6f + 0.4f * left));
    }
}

}  // namespace Sources
