#pragma once
// The input module: touches, or the left mouse button when no finger is down, polled every frame
// and turned into deferred point events. Subclasses decide what lies under the pointer.

#include <glm/vec2.hpp>

#include "framework/core/tick_interfaces.h"
#include "framework/input/i_module_input.h"
#include "framework/services/input_mode.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace Quorvel::Processing {

class GameInput : public platform::Object,
                  public Modules::IModuleInput,
                  public ITick,
                  public IAwake,
                  public IDisposable {
public:
    using InputMode = Processing::InputMode;
    enum class EventType : std::int32_t { Down = 0, Move = 1, Up = 2 };

    Modules::PointEvent& OnPointDown() override { return _onPointDown; }
    Modules::PointEvent& OnPointUp() override { return _onPointUp; }
    Modules::PointEvent& OnPointMove() override { return _onPointMove; }

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IModuleInput>(); }

    /// Polls touches, or the mouse when no finger is down.
    void OnTick(float dt) override;
    /// Every scene activation: takes the scene's main camera and subscribes to ticks again.
    void OnAwake() override;
    /// Unsubscribes from ticks, so a module that is replaced or removed is never called again.
    void Dispose() override;

    /// Queues the event of `e` with `hit`; it reaches listeners at the end of the update phase.
    void SendEvent(EventType e, const DataInputHit& hit);

protected:
    explicit GameInput(std::string name) : platform::Object(std::move(name)) {}

    /// Finds what lies under `screenPoint` and sends `e` with it.
    virtual void Raycast(glm::vec2 screenPoint, EventType e, int id) = 0;

    /// The main camera, looked up again if the one taken at activation has gone; null (with one
    /// warning per activation) when the scene has none.
    platform::Camera* MainCamera();

    platform::Ref<platform::Camera> camera;

private:
    Modules::PointEvent _onPointDown;
    Modules::PointEvent _onPointUp;
    Modules::PointEvent _onPointMove;
    bool _warnedNoCamera = false;
};

}  // namespace Quorvel::Processing
