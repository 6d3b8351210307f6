#pragma once
// How the event queue stores events, shared with the listeners that fire from it: a run is a
// small header followed by the argument tuples of consecutive sends of one listener list, back
// to back. A listener alone on its list is the run's call itself: one indirect call per run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Quorvel::detail {

// Values are copied; a `const T&` argument is kept as a copy too. Only a non-const reference
// (an object that outlives the frame, such as the options record) is kept as a reference.
template <class A>
inline constexpr bool kQueuedByReference = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
template <class A>
using Queued = std::conditional_t<kQueuedByReference<A>, std::reference_wrapper<std::remove_reference_t<A>>, std::decay_t<A>>;
template <class... Args>
using QueuedArgs = std::tuple<Queued<Args>...>;

struct QueueTail;
struct QueuedRun;

enum class QueuedMode { Fire, Drop, Count };
/// Fires the run's events from `next` on (Fire), destroys them unfired (Drop), or counts them
/// (Count, the result). `context` is the one listener or the whole list.
using QueuedCall = std::size_t (*)(const void* context, QueuedRun& run, const QueueTail& tail, QueuedMode mode);

struct QueuedRun {
    QueuedCall call = nullptr;
    const void* context = nullptr;
    QueuedRun* following = nullptr;  // the run queued after this one, once there is one
    std::uint32_t next = 0;          // offset of the first element not yet fired
    std::uint32_t end = 0;           // offset past the last element, once this is not the newest run

    std::byte* At(std::uint32_t offset) { return reinterpret_cast<std::byte*>(this) + offset; }
};

/// The queue's newest run grows at the cursor without touching its header.
struct QueueTail {
    QueuedRun* last = nullptr;
    std::byte* cursor = nullptr;

    std::byte* EndOf(QueuedRun& run) const { return &run == last ? cursor : run.At(run.end); }
};

template <class... Args>
struct QueuedEvents {
    using Element = QueuedArgs<Args...>;

    /// Calls `call(args...)` for each event of `run` from its next on, events added meanwhile
    /// included. Each is consumed before the next, also when `call` throws.
    template <class F>
    static std::size_t Handle(QueuedRun& run, const QueueTail& tail, QueuedMode mode, F&& call) {
        if (mode != QueuedMode::Fire) [[unlikely]] return Other(run, tail, mode);
        std::byte* at = run.At(run.next);
        // Up to the end seen on entry, then again while calls have appended to this run.
        for (std::byte* end = tail.EndOf(run); at != end; end = tail.EndOf(run)) {
            for (; at != end; at += sizeof(Element)) {
                Element& element = *std::launder(reinterpret_cast<Element*>(at));
                struct Consume {
                    QueuedRun& run;
                    Element& element;
                    ~Consume() {
                        std::destroy_at(&element);
                        run.next = static_cast<std::uint32_t>(reinterpret_cast<std::byte*>(&element) + sizeof(Element) -
                                                              reinterpret_cast<std::byte*>(&run));
                    }
                } consume{run, element};
                ForwardArgs(call, element, std::index_sequence_for<Args...>{});
            }
        }
        return 0;
    }

private:
    static std::size_t Other(QueuedRun& run, const QueueTail& tail, QueuedMode mode) {
        const std::byte* end = tail.EndOf(run);
        const auto count = static_cast<std::size_t>(end - run.At(run.next)) / sizeof(Element);
        if (mode == QueuedMode::Drop) {
            for (; run.At(run.next) != end; run.next += sizeof(Element)) {
                std::destroy_at(std::launder(reinterpret_cast<Element*>(run.At(run.next))));
            }
        }
        return count;
    }
    template <class F, std::size_t... I>
    static void ForwardArgs(F& call, Element& element, std::index_sequence<I...>) {
        call(Unwrap<Args>(std::get<I>(element))...);
    }
    template <class A, class S>
    static decltype(auto) Unwrap(S& stored) {
        if constexpr (kQueuedByReference<A>) {
            return stored.get();
        } else {
            return static_cast<S&>(stored);
        }
    }
};

}  // namespace Quorvel::detail
