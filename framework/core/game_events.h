#pragma once
// The deferred event queue: events sent during a frame fire at the end of its update phase.
//
// Queued events live in a few large blocks, reused every frame, instead of one heap record each.
// Consecutive sends of one event with the same listeners share a run: one header, then the
// arguments packed back to back, fired by one call through the header. Blocks never move, so a
// listener may send while its own event's arguments are being read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Quorvel {

class GameEvents : public platform::Object, public IGameModule {
public:
    GameEvents();
    ~GameEvents() override;
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    platform::Type ServiceInterface() const override { return platform::Type::Of<GameEvents>(); }

    /// Queues `d` with its listeners as they are now and a copy of the arguments. An event
    /// without listeners is dropped. Main thread.
    template <class... Args, class... Values>
    void Send(const Event<Args...>& d, Values&&... args);

    /// Fires queued events oldest first, each distinct listener once; events sent meanwhile fire
    /// in the same call. Returns when the queue is empty. Called once a frame by the core; a call
    /// from inside a listener is refused with an error line (the running call drains the queue).
    void FireEvents();

    /// Events queued and not yet fired.
    std::size_t Pending() const;

private:
    using Run = detail::QueuedRun;

    struct Block {
        struct Free {
            void operator()(std::byte* p) const { ::operator delete(p); }
        };
        std::unique_ptr<std::byte, Free> data;  // max_align_t aligned
        std::size_t capacity = 0;
        std::size_t used = 0;  // bytes holding runs, once this is not the newest block
    };

    template <class... Args>
    static void FireRun(Run& run, const detail::QueueTail& tail);

    /// A new newest run, its first element to be built at _cursor.
    Run* StartRun(std::size_t stride, std::size_t align);
    Block* TakeBlock(std::size_t bytes);
    std::byte* EndOf(const Run& run) const { return _tail.EndOf(run); }
    std::size_t BlockEnd(std::size_t block) const;
    // The run at (block, offset), stepping past finished blocks; null when there is none.
    Run* RunAt(std::size_t& block, std::size_t& offset) const;
    Run* NextRun(const Run& run, std::size_t& block, std::size_t& offset) const;
    void Recycle();  // queue is empty: every block back to spare
    // The listener lists a queue may hold stay alive while any queue is non-empty.
    void MarkPending(bool pending);

    std::vector<std::unique_ptr<Block>> _blocks;  // every block ever made; owned here
    std::vector<Block*> _spare;
    std::vector<Block*> _live;    // blocks holding queued runs, oldest first
    std::size_t _headBlock = 0;   // index in _live of the oldest run's block
    std::size_t _headOffset = 0;  // the oldest run's offset in that block
    detail::QueueTail _tail;  // the newest run and where its next element goes
    const void* _lastList = nullptr;
    std::byte* _limit = nullptr;  // end of the newest block
    bool _pending = false;
    bool _firing = false;
};

template <class... Args, class... Values>
void GameEvents::Send(const Event<Args...>& d, Values&&... args) {
    const auto* list = d.Snapshot();
    if (list == nullptr) return;
    using Element = detail::QueuedArgs<Args...>;
    // A list pointer names one event and its argument types: equal lists can share a run.
    if (list != _lastList || static_cast<std::size_t>(_limit - _tail.cursor) < sizeof(Element)) {
        Run* run = StartRun(sizeof(Element), alignof(Element));
        run->fire = &FireRun<Args...>;
        run->drop = &detail::QueuedEvents<Args...>::Drop;
        run->list = list;
        _lastList = list;
    }
    // Built before the cursor moves: a throwing copy leaves nothing half-queued.
    ::new (static_cast<void*>(_tail.cursor)) Element(std::forward<Values>(args)...);
    _tail.cursor += sizeof(Element);
}

template <class... Args>
void GameEvents::FireRun(Run& run, const detail::QueueTail& tail) {
    const auto& listeners = static_cast<const detail::ListenerList<Args...>*>(run.list)->Distinct();
    if (listeners.size() == 1) {
        const auto& only = listeners.front();
        only.invokeQueued(only, run, tail);
        return;
    }
    detail::QueuedEvents<Args...>::ForEach(run, tail, [&](auto&... args) {
        for (const auto& l : listeners) {
            if (l.Alive()) l.invoke(l, args...);
        }
    });
}

}  // namespace Quorvel
