/*
 * Stores a line's points, hands them out in world space and lists the enabled lines for drawing.
 * Edits change only the stored points; conversion happens on request.
 */
#include "platform/render/line_renderer.h"

#include <string>

#include "platform/app/debug.h"
#include "platform/render/enabled_components.h"
#include "platform/scene/game_object.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // The fill is chosen first because back() is not allowed on an empty vector. Points {A, B} set
    // to count 4 become A, B, B, B.
    const glm::vec3 fill = _points.empty() ? glm::vec3(0.0f) : _points.back();
    _points.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& point) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer on '" + gameObject()->name() + "': position " + std::to_string(index) +
                        " is out of range (count " + std::to_string(positionCount()) + ")");
        return;
    }
    _points[static_cast<std::size_t>(index)] = point;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return _points[static_cast<std::size_t>(index)];
}

// Local points are transformed anew on each call, so the result follows the object as it moves.
// The caller gets its own copy either way.
std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return _points;
    std::vector<glm::vec3> out;
    out.reserve(_points.size());
    for (const glm::vec3& p : _points) out.push_back(transform()->TransformPoint(p));
    return out;
}

const std::vector<LineRenderer*>& LineRenderer::allEnabled() { return EnabledComponents<LineRenderer>::Get(); }

void LineRenderer::OnEnable() { EnabledComponents<LineRenderer>::Add(this); }
void LineRenderer::OnDisable() { EnabledComponents<LineRenderer>::Remove(this); }

}  // namespace platform
