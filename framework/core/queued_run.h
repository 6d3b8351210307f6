#pragma once
// How the event queue stores events, shared with the listeners that fire from it: a run is a
// header followed by the argument tuples of consecutive sends of one listener list, back to back.
// A listener that is alone on its list fires a whole run through one call.

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>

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

struct QueuedRun {
    void (*fire)(QueuedRun&, const QueueTail&) = nullptr;  // fires from `next` on
    void (*drop)(QueuedRun&, std::byte* end) = nullptr;    // destroys [next, end) unfired
    const void* list = nullptr;                            // the listeners captured at send time
    std::byte* next = nullptr;                             // first element not yet fired
    std::byte* end = nullptr;                              // past the last element, once not the newest
    std::size_t stride = 0;
};

/// The queue's newest run grows at the cursor without touching its header.
struct QueueTail {
    QueuedRun* last = nullptr;
    std::byte* cursor = nullptr;

    std::byte* EndOf(const QueuedRun& run) const { return &run == last ? cursor : run.end; }
};

template <class... Args>
struct QueuedEvents {
    using Element = QueuedArgs<Args...>;

    /// Calls `call(args...)` for each event of `run` from its next on, events added meanwhile
    /// included. Each is consumed before the next, also when `call` throws.
    template <class F>
    static void ForEach(QueuedRun& run, const QueueTail& tail, F&& call) {
        for (std::byte* at = run.next; at != tail.EndOf(run); at += sizeof(Element)) {
            Element& element = *std::launder(reinterpret_cast<Element*>(at));
            struct Consume {
                QueuedRun& run;
                Element& element;
                ~Consume() {
                    std::destroy_at(&element);
                    run.next = reinterpret_cast<std::byte*>(&element) + sizeof(Element);
                }
            } consume{run, element};
            ForwardArgs(call, element, std::index_sequence_for<Args...>{});
        }
    }

    static void Drop(QueuedRun& run, std::byte* end) {
        for (; run.next != end; run.next += sizeof(Element)) std::destroy_at(std::launder(reinterpret_cast<Element*>(run.next)));
    }

private:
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
