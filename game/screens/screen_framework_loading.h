#pragma once
// The percentage shown while the framework starts up, from its state's progress.

#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/tasks/task.h"

namespace platform {
class Text;
}

namespace Sources {

class ScreenFrameworkLoading : public platform::Script {
public:
    /// Set in the scene.
    platform::Ref<platform::Text> m_precrentsLoading;

    /// The whole percent shown for `progress` (0 to 1): 0 below 5 %, else truncated; 100 at 1.
    static int PercentOf(float progress);

protected:
    void Start() override;
    void OnDisable() override;

private:
    platform::Task Follow();
    void ShowPercent(int percent);

    platform::Coroutine m_task;
};

}  // namespace Sources
