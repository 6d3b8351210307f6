#pragma once
// A "+N" that floats up from a robot that scored and fades out, then goes back to its pool.

#include <glm/vec3.hpp>

#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/tasks/task.h"

namespace platform {
class CanvasGroup;
class Text;
}  // namespace platform

namespace Sources {

class ScorePopup : public platform::Script {
public:
    // Set in the scene.
    platform::Ref<platform::Text> m_text;
    platform::Ref<platform::CanvasGroup> m_group;
    float m_seconds = 0.9f;
    /// World units it rises over its life.
    float m_rise = 1.4f;

    /// Starts at `position` showing "+amount".
    void Play(glm::vec3 position, int amount);

protected:
    void OnDisable() override;

private:
    platform::Task Float(glm::vec3 from);
    void Face();

    platform::Coroutine m_task;
};

}  // namespace Sources
