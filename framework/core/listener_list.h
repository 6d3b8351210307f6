#pragma once
// The immutable listener lists behind Event. A subscription change publishes a new list; the old
// one may still be read by a dispatch or a queued event, so it is retired and reused only when no
// queued event is pending anywhere (GameEvents drains its queue and reclaims). Reclaimed lists
// keep their storage for the next change of any event of their kind, so robots that subscribe
// as they come and go cost no heap allocation once the lists have grown.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/queued_run.h"
#include "platform/core/object.h"

namespace Quorvel {

/// Identity of a listener added as a plain callable; keep it to remove that listener.
struct ListenerToken {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerToken&) const = default;
};

namespace detail {

/// Where a scoped listener's entry lives: the event that holds it, or, once that event has handed
/// its listeners to another, the link of the event that took them. Shared by the event and its
/// scoped listeners, so either may go first.
struct ListenerLink {
    std::mutex mutex;
    void* event = nullptr;  // null once the event is gone or has handed its listeners on
    void (*remove)(void* event, std::uint64_t connection) = nullptr;
    std::shared_ptr<ListenerLink> forward;

    /// Removes the entry `connection` from whichever event now holds it; nothing if none does.
    static void Remove(std::shared_ptr<ListenerLink> link, std::uint64_t connection);
    /// Whether some live event is at the end of the chain.
    static bool Live(std::shared_ptr<ListenerLink> link);
};

class ListenerListBase {
public:
    virtual ~ListenerListBase() = default;
    /// Nothing reads the list any more: kept for reuse, or freed.
    virtual void Recycle() const = 0;
};

/// Lists no longer current; freed by Reclaim when nothing can still read them.
class RetiredListeners {
public:
    static void Retire(const ListenerListBase* list);
    /// Frees retired lists when no queued event is pending. Main thread, outside any dispatch.
    static void Reclaim();
    /// Queued events that may hold a list; reclamation waits for zero.
    static void AddPending(std::ptrdiff_t delta);
    static std::size_t RetiredCount();
    static std::uint64_t NewToken();
};

template <class... Args>
struct Listener {
    using Invoker = void (*)(const Listener&, Args...);

    const void* target = nullptr;       // object, or null for functions and tokens
    alignas(std::max_align_t) unsigned char method[16] = {};  // member or function pointer bytes, or the token
    Invoker invoke = nullptr;
    QueuedCall invokeQueued = nullptr;  // the same call over a queued run, this listener as context
    std::shared_ptr<const std::function<void(Args...)>> callable;  // plain callables only
    std::weak_ptr<const platform::Object> owner;  // set when the target lives in a shared_ptr
    bool tracked = false;
    std::uint64_t connection = 0;  // the scoped listener that owns this entry; not part of its identity

    bool SameAs(const Listener& other) const {
        return target == other.target && invoke == other.invoke && std::memcmp(method, other.method, sizeof method) == 0;
    }
    /// A strict order consistent with SameAs.
    bool Before(const Listener& other) const {
        if (target != other.target) return std::less<const void*>{}(target, other.target);
        if (invoke != other.invoke) return reinterpret_cast<std::uintptr_t>(invoke) < reinterpret_cast<std::uintptr_t>(other.invoke);
        return std::memcmp(method, other.method, sizeof method) < 0;
    }
    /// False once a tracked target has been freed: a queued snapshot must not call into it.
    bool Alive() const { return !tracked || !owner.expired(); }
};

template <class... Args>
struct ListenerList final : ListenerListBase {
    std::vector<Listener<Args...>> items;
    // Each distinct listener once, at its first position; filled only when items holds duplicates,
    // so firing never has to de-duplicate.
    std::vector<Listener<Args...>> distinct;
    bool hasDuplicates = false;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    /// An empty list to fill before Prepare: a recycled one when there is one.
    static ListenerList* Take() {
        Spares& spares = GetSpares();
        {
            std::lock_guard lock(spares.mutex);
            if (!spares.lists.empty()) {
                ListenerList* list = spares.lists.back();
                spares.lists.pop_back();
                return list;
            }
        }
        return new ListenerList();
    }
    void Recycle() const override {
        auto* self = const_cast<ListenerList*>(this);
        // Dropped now, not at reuse: a kept listener would keep its target's control block alive.
        self->items.clear();
        self->distinct.clear();
        Spares& spares = GetSpares();
        {
            std::lock_guard lock(spares.mutex);
            if (spares.lists.size() < kMostSpares) {
                spares.lists.push_back(self);
                return;
            }
        }
        delete this;
    }

    // How the event queue fires this list: through its one listener, or through FireAll.
    QueuedCall queuedCall = nullptr;
    const void* queuedContext = nullptr;

    const std::vector<Listener<Args...>>& Distinct() const { return hasDuplicates ? distinct : items; }

    /// Called once, before the list is published; it does not change after.
    void Prepare() {
        ComputeDuplicates();
        const auto& listeners = Distinct();
        if (listeners.size() == 1) {
            queuedCall = listeners.front().invokeQueued;
            queuedContext = &listeners.front();
        } else {
            queuedCall = &FireAll;
            queuedContext = this;
        }
    }

private:
    static std::size_t FireAll(const void* self, QueuedRun& run, const QueueTail& tail, QueuedMode mode) {
        const auto& listeners = static_cast<const ListenerList*>(self)->Distinct();
        return QueuedEvents<Args...>::Handle(run, tail, mode, [&](auto&... args) {
            for (const auto& l : listeners) {
                if (l.Alive()) l.invoke(l, args...);
            }
        });
    }

    struct Spares {
        std::mutex mutex;
        std::vector<ListenerList*> lists;
    };
    // Never freed, like the retired lists: events of static objects recycle during static destruction.
    static Spares& GetSpares() {
        static Spares* spares = new Spares;
        return *spares;
    }
    // Enough for a landing's subscriptions and their removals in one frame; beyond, lists are
    // freed as before. Bounds what the spares hold: this many lists of the longest length seen.
    static constexpr std::size_t kMostSpares = 256;

    void ComputeDuplicates() {
        distinct.clear();
        hasDuplicates = false;
        const std::size_t n = items.size();
        std::vector<unsigned char>& repeat = _repeat;
        repeat.assign(n, 0);
        if (n <= kQuadraticLimit) {
            for (std::size_t i = 1; i < n; ++i) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (items[i].SameAs(items[j])) {
                        repeat[i] = 1;
                        hasDuplicates = true;
                        break;
                    }
                }
            }
        } else {
            // Long lists: sort indices by identity so a subscription stays O(n log n).
            std::vector<std::size_t>& order = _order;
            order.resize(n);
            for (std::size_t i = 0; i < n; ++i) order[i] = i;
            // Ties by position, as a stable sort would keep them, without its buffer.
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                if (items[a].Before(items[b])) return true;
                return !items[b].Before(items[a]) && a < b;
            });
            for (std::size_t k = 1; k < n; ++k) {
                if (items[order[k]].SameAs(items[order[k - 1]])) {
                    repeat[order[k]] = 1;
                    hasDuplicates = true;
                }
            }
        }
        if (!hasDuplicates) return;
        for (std::size_t i = 0; i < n; ++i) {
            if (!repeat[i]) distinct.push_back(items[i]);
        }
    }

    static constexpr std::size_t kQuadraticLimit = 16;
    // Scratch of ComputeDuplicates, kept with the list for its capacity.
    std::vector<unsigned char> _repeat;
    std::vector<std::size_t> _order;
};

}  // namespace detail
}  // namespace Quorvel
