#include "framework/core/game_events.h"

namespace Quorvel {

GameEvents::GameEvents() : platform::Object("GameEvents") {}

GameEvents::~GameEvents() { MarkPending(false); }

void GameEvents::MarkPending(bool pending) {
    if (pending == _pending) return;
    _pending = pending;
    detail::RetiredListeners::AddPending(pending ? 1 : -1);
}

std::size_t GameEvents::NextPoolId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void GameEvents::FireEvents() {
    {
        // A listener that throws ends the firing: the failed record is gone, the rest stay queued.
        std::size_t fired = 0;
        std::size_t recycled = 0;
        struct Drop {
            GameEvents& self;
            std::size_t& fired;
            std::size_t& recycled;
            ~Drop() {
                for (; recycled < fired; ++recycled) self.Recycle(self._events[recycled]);
                self._events.erase(self._events.begin(), self._events.begin() + static_cast<std::ptrdiff_t>(fired));
            }
        } drop{*this, fired, recycled};
        while (fired < _events.size()) {
            Record* record = _events[fired];
            ++fired;
            record->Fire();
            // Only now: a listener sending an event of the same kind must not get this record mid-fire.
            Recycle(record);
            ++recycled;
        }
    }
    // Drained: no queued record holds a listener list now.
    MarkPending(false);
    detail::RetiredListeners::Reclaim();
}

}  // namespace Quorvel
