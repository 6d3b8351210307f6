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

        bool Holds(const void* p) const {
            return reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(data.get()) < capacity;
        }
    };

    static std::uintptr_t AlignUp(std::uintptr_t value, std::size_t align) { return (value + align - 1) & ~(std::uintptr_t{align} - 1); }

    /// A new newest run whose first element goes at the cursor.
    template <class Element>
    void StartRun(detail::QueuedCall call, const void* context);
    std::byte* NewBlock(std::size_t bytes);  // the newest block is full: start another
    Block* TakeBlock(std::size_t bytes);
    void Recycle();  // queue is empty: every block back to spare
    // The listener lists a queue may hold stay alive while any queue is non-empty.
    void MarkPending(bool pending);

    std::vector<std::unique_ptr<Block>> _blocks;  // every block ever made; owned here
    std::vector<Block*> _spare;
    std::vector<Block*> _live;   // blocks holding queued runs, oldest first
    std::size_t _headBlock = 0;  // index in _live of the block holding _head
    Run* _head = nullptr;        // oldest run; null when the queue is empty
    detail::QueueTail _tail;     // the newest run and where its next element goes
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
    static_assert(sizeof(Element) <= 0xFFFFu, "event arguments too large to queue; send a reference or a handle");
    // A list pointer names one event and its argument types: equal lists can share a run.
    if (list != _lastList || static_cast<std::size_t>(_limit - _tail.cursor) < sizeof(Element)) {
        StartRun<Element>(list->queuedCall, list->queuedContext);
        _lastList = list;
    }
    // Built before the cursor moves: a throwing copy leaves nothing half-queued.
    ::new (static_cast<void*>(_tail.cursor)) Element(std::forward<Values>(args)...);
    _tail.cursor += sizeof(Element);
}

// Forced inline: GCC keeps it a call, which costs a fifth of the time when every send starts a run.
template <class Element>
[[gnu::always_inline]] inline void GameEvents::StartRun(detail::QueuedCall call, const void* context) {
    auto at = AlignUp(reinterpret_cast<std::uintptr_t>(_tail.cursor), alignof(Run));
    // Element alignment is by address, so any alignment the arguments ask for is honoured.
    auto element = AlignUp(at + sizeof(Run), alignof(Element));
    if (_tail.cursor == nullptr || element + sizeof(Element) > reinterpret_cast<std::uintptr_t>(_limit)) {
        at = reinterpret_cast<std::uintptr_t>(NewBlock(sizeof(Run) + alignof(Element) + sizeof(Element)));
        element = AlignUp(at + sizeof(Run), alignof(Element));
    }
    Run* run = ::new (reinterpret_cast<void*>(at)) Run{call, context, nullptr, static_cast<std::uint32_t>(element - at), 0};
    if (Run* last = _tail.last) {
        last->end = static_cast<std::uint32_t>(_tail.cursor - last->At(0));
        last->following = run;
    } else {
        _head = run;
        if (!_pending) MarkPending(true);
    }
    _tail.last = run;
    _tail.cursor = reinterpret_cast<std::byte*>(element);
}

}  // namespace Quorvel
