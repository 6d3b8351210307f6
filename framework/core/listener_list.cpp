/*
 * Holds listener lists that are no longer current until no queued event is pending, then recycles
 * them together. It also leads a scoped listener's removal along the forward links to the event
 * that now holds the entry.
 */
#include "framework/core/listener_list.h"

#include <mutex>

namespace Quorvel::detail {
namespace {

struct Retired {
    std::mutex mutex;
    std::vector<const ListenerListBase*> lists;
    std::vector<const ListenerListBase*> reclaiming;  // swapped with lists, so neither loses its storage
    std::atomic<std::ptrdiff_t> pending{0};
    // Starts at 1 because a ListenerToken of 0 tests as empty.
    std::atomic<std::uint64_t> nextToken{1};
};

// Never freed: events owned by static objects retire their lists during static destruction.
Retired& GetRetired() {
    static Retired* retired = new Retired;
    return *retired;
}

}  // namespace

void RetiredListeners::Retire(const ListenerListBase* list) {
    if (list == nullptr) return;
    Retired& r = GetRetired();
    std::lock_guard lock(r.mutex);
    r.lists.emplace_back(list);
}

void RetiredListeners::Reclaim() {
    Retired& r = GetRetired();
    // The count does not tell which list a queued event reads, so one pending event holds back
    // them all.
    if (r.pending.load(std::memory_order_acquire) != 0) return;
    {
        std::lock_guard lock(r.mutex);
        if (r.lists.empty()) return;
        // Recycle then runs without this mutex, so a Retire made while listeners are being
        // released cannot deadlock; its list waits for the next call.
        r.reclaiming.swap(r.lists);
    }
    // Main thread only, so the second list is this call's alone.
    for (const ListenerListBase* list : r.reclaiming) list->Recycle();
    r.reclaiming.clear();
}

void RetiredListeners::AddPending(std::ptrdiff_t delta) { GetRetired().pending.fetch_add(delta, std::memory_order_acq_rel); }

std::size_t RetiredListeners::RetiredCount() {
    Retired& r = GetRetired();
    std::lock_guard lock(r.mutex);
    return r.lists.size();
}

void ListenerLink::Remove(std::shared_ptr<ListenerLink> link, std::uint64_t connection) {
    while (link) {
        std::unique_lock lock(link->mutex);
        if (link->event != nullptr) {
            link->remove(link->event, connection);
            return;
        }
        std::shared_ptr<ListenerLink> next = link->forward;
        // Unlocked first, as the assignment below may drop the last reference to this link, and a
        // mutex must not be destroyed while locked.
        lock.unlock();
        link = std::move(next);
    }
}

bool ListenerLink::Live(std::shared_ptr<ListenerLink> link) {
    while (link) {
        std::shared_ptr<ListenerLink> next;
        {
            std::lock_guard lock(link->mutex);
            if (link->event != nullptr) return true;
            next = link->forward;
        }
        link = std::move(next);
    }
    return false;
}

std::uint64_t RetiredListeners::NewToken() { return GetRetired().nextToken.fetch_add(1, std::memory_order_relaxed); }

}  // namespace Quorvel::detail
