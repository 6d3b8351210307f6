#pragma once
// Draws a path as a coloured line, one point at a time.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/round/registered_script.h"
#include "platform/core/object.h"

namespace platform {
class LineRenderer;
}

namespace Sources {

class TrajectoryLineBuilder : public RegisteredScript {
public:
    // Set in the scene.
    platform::Ref<platform::LineRenderer> m_lr;
    /// Both ends of the line take it when the line starts.
    glm::vec4 m_lineColor{1.0f, 1.0f, 1.0f, 100.0f / 255.0f};

    /// One more point at the end of the line.
    void AddPointTrajectory(glm::vec3 pointTrajectory);
    /// No points: nothing drawn.
    void ResetLineTrajectory();

protected:
    void Start() override;
};

}  // namespace Sources
