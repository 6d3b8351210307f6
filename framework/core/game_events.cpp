#include "framework/core/game_events.h"

namespace Quorvel {

GameEvents::GameEvents() : platform::Object("GameEvents") {}

GameEvents::~GameEvents() { detail::RetiredListeners::AddPending(-static_cast<std::ptrdiff_t>(_events.size())); }

std::size_t GameEvents::NextPoolId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void GameEvents::Recycle(std::unique_ptr<Record> record) {
    record->Reset();
    detail::RetiredListeners::AddPending(-1);
    _stack[record->pool].push_back(std::move(record));
}

void GameEvents::FireEvents() {
    {
        // A listener that throws ends the firing: the failed record is gone, the rest stay queued.
        std::size_t fired = 0;
        struct Drop {
            GameEvents& self;
            std::size_t& fired;
            ~Drop() {
                for (std::size_t i = 0; i < fired; ++i) self.Recycle(std::move(self._events[i]));
                self._events.erase(self._events.begin(), self._events.begin() + static_cast<std::ptrdiff_t>(fired));
            }
        } drop{*this, fired};
        while (fired < _events.size()) {
            Record* record = _events[fired].get();
            ++fired;
            record->Fire();
        }
    }
    // Drained: no queued record holds a listener list now.
    detail::RetiredListeners::Reclaim();
}

}  // namespace Quorvel
