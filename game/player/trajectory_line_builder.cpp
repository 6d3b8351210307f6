/*
 * Grows a line renderer by one point per call and empties it on reset; the renderer's own point
 * count is the sole record of length, and without a renderer each call does nothing.
 */
#include "game/player/trajectory_line_builder.h"

#include "game/round/game.h"
#include "platform/render/line_renderer.h"

namespace Sources {

std::shared_ptr<TrajectoryLineBuilder> Game::TrajectoryLineBuilder() {
    static platform::Ref<Sources::TrajectoryLineBuilder> cache;
    return Cached(cache);
}

void TrajectoryLineBuilder::Start() {
    if (platform::LineRenderer* line = m_lr.get()) line->startColor = line->endColor = m_lineColor;
}

void TrajectoryLineBuilder::AddPointTrajectory(glm::vec3 pointTrajectory) {
    platform::LineRenderer* line = m_lr.get();
    if (line == nullptr) return;
    const int count = line->positionCount() + 1;
    // Grown before the write so that the new index exists: with two points already there, the
    // count becomes 3 and the point goes to index 2.
    line->SetPositionCount(count);
    line->SetPosition(count - 1, pointTrajectory);
}

void TrajectoryLineBuilder::ResetLineTrajectory() {
    if (platform::LineRenderer* line = m_lr.get()) line->SetPositionCount(0);
}

}  // namespace Sources
