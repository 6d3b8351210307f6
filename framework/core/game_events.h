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
    // Consecutive events of one listener list; each element holds the arguments of one event.
    struct Run {
        void (*fire)(GameEvents&, Run&) = nullptr;  // fires from `next` on, seeing elements added meanwhile
        void (*drop)(Run&, std::byte* end) = nullptr;  // destroys [next, end) unfired
        const void* list = nullptr;
        std::byte* next = nullptr;  // first element not yet fired
        std::byte* end = nullptr;   // past the last element, once this is not the newest run
        std::size_t stride = 0;
    };

    struct Block {
        struct Free {
            void operator()(std::byte* p) const { ::operator delete(p); }
        };
        std::unique_ptr<std::byte, Free> data;  // max_align_t aligned
        std::size_t capacity = 0;
        std::size_t used = 0;  // bytes holding runs, once this is not the newest block
    };

    // Values are copied; a `const T&` argument is kept as a copy too. Only a non-const reference
    // (an object that outlives the frame, such as the options record) is kept as a reference.
    template <class A>
    static constexpr bool kByReference = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    template <class A>
    using Stored = std::conditional_t<kByReference<A>, std::reference_wrapper<std::remove_reference_t<A>>, std::decay_t<A>>;
    template <class... Args>
    using Payload = std::tuple<Stored<Args>...>;

    template <class A, class S>
    static decltype(auto) Unwrap(S& stored) {
        if constexpr (kByReference<A>) {
            return stored.get();
        } else {
            return static_cast<S&>(stored);
        }
    }

    template <class... Args>
    static void FireRun(GameEvents& queue, Run& run);
    template <class... Args>
    static void DropRun(Run& run, std::byte* end);

    /// A new newest run, its first element to be built at _cursor.
    Run* StartRun(std::size_t stride, std::size_t align);
    Block* TakeBlock(std::size_t bytes);
    std::byte* EndOf(const Run& run) const { return &run == _last ? _cursor : run.end; }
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
    // The newest run grows in place: Send writes at the cursor and touches no header.
    Run* _last = nullptr;
    const void* _lastList = nullptr;
    std::byte* _cursor = nullptr;
    std::byte* _limit = nullptr;
    bool _pending = false;
    bool _firing = false;
};

template <class... Args, class... Values>
void GameEvents::Send(const Event<Args...>& d, Values&&... args) {
    const auto* list = d.Snapshot();
    if (list == nullptr) return;
    using P = Payload<Args...>;
    // A list pointer names one event and its argument types: equal lists can share a run.
    if (list != _lastList || static_cast<std::size_t>(_limit - _cursor) < sizeof(P)) {
        Run* run = StartRun(sizeof(P), alignof(P));
        run->fire = &FireRun<Args...>;
        run->drop = &DropRun<Args...>;
        run->list = list;
        _lastList = list;
    }
    // Built before the cursor moves: a throwing copy leaves nothing half-queued.
    ::new (static_cast<void*>(_cursor)) P(std::forward<Values>(args)...);
    _cursor += sizeof(P);
}

template <class... Args>
void GameEvents::FireRun(GameEvents& queue, Run& run) {
    using P = Payload<Args...>;
    const auto& listeners = static_cast<const detail::ListenerList<Args...>*>(run.list)->Distinct();
    // Re-read the end each time: listeners may add to this run while it fires.
    for (std::byte* at = run.next; at != queue.EndOf(run); at += sizeof(P)) {
        P& payload = *std::launder(reinterpret_cast<P*>(at));
        // The event is consumed even when a listener throws: the rest stay queued behind it.
        struct Consume {
            Run& run;
            P& payload;
            ~Consume() {
                std::destroy_at(&payload);
                run.next = reinterpret_cast<std::byte*>(&payload) + sizeof(P);
            }
        } consume{run, payload};
        std::apply(
            [&](auto&... a) {
                for (const auto& l : listeners) {
                    if (l.Alive()) l.invoke(l, Unwrap<Args>(a)...);
                }
            },
            payload);
    }
}

template <class... Args>
void GameEvents::DropRun(Run& run, std::byte* end) {
    using P = Payload<Args...>;
    for (; run.next != end; run.next += sizeof(P)) std::destroy_at(std::launder(reinterpret_cast<P*>(run.next)));
}

}  // namespace Quorvel
