/*
 * Tints a health bar each frame by how full its slider stands, and enlarges the canvas when the
 * bar's owner is the home. LateUpdate first settles whose bar it is, keeping the answer until the
 * owner changes, then writes the scale if needed, and last colours the fill through Ramp.
 */
#include "game/scene/health_bar_look.h"

#include <algorithm>

#include <glm/common.hpp>

#include "game/defences/home.h"
#include "game/round/game.h"
#include "game/hud_model/ui_health_bar.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace Sources {
namespace {

// Two blends that meet at yellow on a share of 0.5, so the colour never jumps: 0.75 lies halfway
// from yellow to green, 0.25 halfway from red to yellow.
glm::vec3 Ramp(float share, bool bright) {
    const glm::vec3 green = bright ? glm::vec3(0.35f, 1.0f, 0.4f) : glm::vec3(0.38f, 0.88f, 0.36f);
    const glm::vec3 yellow{1.0f, 0.85f, 0.2f}, red{1.0f, 0.25f, 0.2f};
    return share > 0.5f ? glm::mix(yellow, green, (share - 0.5f) * 2.0f) : glm::mix(red, yellow, share * 2.0f);
}

}  // namespace

void HealthBarLook::LateUpdate() {
    UIHealthBar* bar = m_bar.get();
    if (bar == nullptr) return;
    const IDamageReceiver* owner = bar->Owner();
    bool isHome = m_home;
    if (owner != m_lookedUpFor || !m_scaled) {
        auto home = Game::Home();
        isHome = home && owner == static_cast<IDamageReceiver*>(home.get());
        // Asked again while there is no home yet.
        m_lookedUpFor = home ? owner : nullptr;
    }
    // Written only when it changes: a scale write marks the bar's whole subtree dirty.
    if (isHome != m_home || !m_scaled) {
        m_home = isHome;
        if (platform::Transform* canvas = m_canvas.get()) {
            canvas->SetLocalScale(glm::vec3(m_home ? m_homeScale : 1.0f));
            m_scaled = true;
        }
    }
    platform::Slider* slider = bar->HealthBarSlider();
    platform::Image* fill = m_fill.get();
    // A maximum of zero or less would spoil the division below, so the fill keeps its last colour
    // instead.
    if (slider == nullptr || fill == nullptr || slider->maxValue() <= 0) return;
    const float share = std::clamp(slider->value() / slider->maxValue(), 0.0f, 1.0f);
    fill->color = glm::vec4(Ramp(share, m_home), 1);
}

}  // namespace Sources
