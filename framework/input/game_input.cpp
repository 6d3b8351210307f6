/*
 * Polls the pointer on each tick and turns it into Down, Move and Up events. OnAwake subscribes to
 * ticks, and OnTick passes each contact to the subclass's Raycast, which sends its result back
 * through SendEvent to the matching event. MainCamera shares the camera reference and the warning
 * flag that OnAwake resets. Dispose ends the ticking.
 */
#include "framework/input/game_input.h"

#include "framework/core/game.h"
#include "framework/core/game_events_extention.h"
#include "framework/core/game_ticks.h"
#include "platform/app/debug.h"
#include "platform/input/input.h"

namespace Quorvel::Processing {

void GameInput::OnAwake() {
    camera = platform::Ref<platform::Camera>(platform::Camera::main());
    _warnedNoCamera = false;
    if (auto ticks = Game::Ticks()) ticks->Add(this);
}

void GameInput::Dispose() {
    if (auto ticks = Game::Ticks()) ticks->Remove(this);
}

void GameInput::OnTick(float) {
    const auto& touches = platform::Input::touches();
    if (!touches.empty()) {
        for (const platform::Touch& touch : touches) {
            switch (touch.phase) {
                case platform::TouchPhase::Began:
                    Raycast(touch.position, EventType::Down, touch.fingerId);
                    break;
                case platform::TouchPhase::Ended:
                // A cancelled touch also sends Up, so a listener that saw Down for this finger is
                // not left waiting for its end.
                case platform::TouchPhase::Canceled:
                    Raycast(touch.position, EventType::Up, touch.fingerId);
                    break;
                case platform::TouchPhase::Moved:
                // A finger held still keeps sending Move, as a held mouse button does.
                case platform::TouchPhase::Stationary:
                    Raycast(touch.position, EventType::Move, touch.fingerId);
                    break;
            }
        }
        // Leaving here keeps a touch from being reported a second time as pointer -1 where the
        // platform mirrors touches to the mouse.
        return;
    }
    const glm::vec3 mouse = platform::Input::mousePosition();
    const glm::vec2 p{mouse.x, mouse.y};
    // Separate tests, not a chain: a click pressed and released within one frame sends Down and
    // then Up.
    if (platform::Input::GetMouseButtonDown(0)) Raycast(p, EventType::Down, -1);
    if (platform::Input::GetMouseButtonUp(0)) Raycast(p, EventType::Up, -1);
    // Held includes the frame of the press, so a press sends Down and Move together.
    if (platform::Input::GetMouseButton(0)) Raycast(p, EventType::Move, -1);
}

void GameInput::SendEvent(EventType e, const DataInputHit& hit) {
    switch (e) {
        case EventType::Down:
            // The qualified name is needed because this member hides the namespace function of the
            // same name.
            Quorvel::SendEvent(_onPointDown, hit);
            break;
        case EventType::Move:
            Quorvel::SendEvent(_onPointMove, hit);
            break;
        case EventType::Up:
            Quorvel::SendEvent(_onPointUp, hit);
            break;
    }
}

platform::Camera* GameInput::MainCamera() {
    // The cached camera is used until its reference reads null; only then is the main camera
    // looked up again.
    if (platform::Camera* cam = camera.get()) return cam;
    camera = platform::Ref<platform::Camera>(platform::Camera::main());
    if (platform::Camera* cam = camera.get()) return cam;
    if (!_warnedNoCamera) {
        _warnedNoCamera = true;
        // Written whatever the log level: a selected input module without a camera is a scene mistake.
        platform::Debug::LogWarning(name() + ": the scene has no main camera; point events carry no world point");
    }
    return nullptr;
}

}  // namespace Quorvel::Processing
