/*
 * Enabling the component builds a random line and restarts its age, and LateUpdate then lowers the
 * line's alpha until it switches the line off.
 */
#include "game/scene/lightning_bolt.h"

#include <algorithm>
#include <vector>

#include "platform/core/time.h"
#include "platform/render/line_renderer.h"

namespace Sources {

void LightningBolt::OnEnable() {
    m_age = 0;
    platform::LineRenderer* line = m_line.get();
    if (line == nullptr) return;
    constexpr int kSegments = 9;
    std::vector<glm::vec3> points;
    for (int i = 0; i <= kSegments; ++i) {
        const float t = float(i) / kSegments;
        // Jagged in the middle, pinned at both ends.
        const float jag = (i == 0 || i == kSegments) ? 0.0f : 0.35f;
        std::uniform_real_distribution<float> offset(-jag, jag);
        const float x = offset(m_random), z = offset(m_random);
        // The first point is at m_height and the last at 0; with a height of 7, each of the nine
        // segments drops about 0.78.
        points.push_back({x, m_height * (1 - t), z});
    }
    line->SetPositions(std::move(points));
    line->startColor = {0.85f, 0.9f, 1.0f, 1};
    line->endColor = {0.6f, 0.75f, 1.0f, 1};
    line->SetEnabled(true);
}

void LightningBolt::LateUpdate() {
    platform::LineRenderer* line = m_line.get();
    if (line == nullptr || !line->enabled()) return;
    m_age += platform::Time::deltaTime();
    // With a life of 0.35, an age of 0.07 leaves an alpha of 0.8.
    const float left = std::clamp(1 - m_age / m_life, 0.0f, 1.0f);
    line->startColor.a = line->endColor.a = left;
    if (left <= 0) line->SetEnabled(false);
}

}  // namespace Sources
