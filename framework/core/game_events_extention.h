#pragma once
// SendEvent: queue an event on the framework's event queue.

#include <utility>

#include "framework/core/game.h"
#include "framework/core/game_events.h"

namespace Quorvel {

/// Queues `d` on the registered event queue; dropped with a warning when there is none.
template <class... Args, class... Values>
void SendEvent(const Event<Args...>& d, Values&&... args) {
    if (d.Snapshot() == nullptr) return;
    auto events = GameServiceLocator::Events();
    if (!events) {
        Game::Trace(LogLevel::Warning, "SendEvent: no event queue, event dropped");
        return;
    }
    events->Send(d, std::forward<Values>(args)...);
}

}  // namespace Quorvel
