#pragma once
// The root of a scene that uses the framework: registers the scene's objects with the core and
// activates the scene once the core is ready.

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/tasks/task.h"

namespace Quorvel {

class GameScene : public platform::Script {
public:
    /// Components, data assets or whole scene objects (their script components) to register, in
    /// order; empty or destroyed entries are skipped. Data assets must be kept alive by their owner
    /// (the resource cache) until the scene root registers them.
    std::vector<platform::Ref<platform::Object>> Objects;

    /// The scene's own set-up, run once its objects are registered and before activation.
    virtual void Setup() {}

protected:
    void Start() override;
    /// Ends the scene in the core: disposes, drops what is not global.
    void OnDestroy() override;

private:
    platform::Task RootTask();
    void RegisterObjects();
};

}  // namespace Quorvel
