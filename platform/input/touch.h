#pragma once
// One finger on the screen as seen in one frame.

#include <glm/vec2.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stable for the life of the touch; reused by the system after it ends.
    int fingerId = -1;
    /// Pixels from the bottom-left of the screen.
    glm::vec2 position{0.0f};
    /// Movement since the previous frame, in pixels.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 1;
};

}  // namespace platform
