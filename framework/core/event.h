#pragma once
// A typed listener list. Listeners are (object, member function), a function, or a callable
// identified by the token Add returns. Subscribing is safe from any thread; firing is for the
// main thread and works on a snapshot, so listeners may subscribe, unsubscribe or fire from
// inside a call. Listen attaches a member the way components do by hand (remove, then add) and
// returns a ScopedListener that detaches it again.

#include <algorithm>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

#include "framework/core/listener_list.h"
#include "platform/core/debug_assert.h"

namespace Quorvel {

/// One attachment made by Event::Listen, detached when this goes (or on Reset). Movable, not
/// copyable. Safe when the event is gone first, and it follows the listeners when the event hands
/// them to another (a placeholder module replaced by its real module). One object is for one
/// thread at a time, like any value; the events it detaches from may be used from any thread.
class [[nodiscard]] ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ScopedListener(ScopedListener&& other) noexcept
        : _link(std::move(other._link)), _connection(std::exchange(other._connection, 0)) {}
    ScopedListener& operator=(ScopedListener&& other) noexcept {
        if (this != &other) {
            Reset();
            _link = std::move(other._link);
            _connection = std::exchange(other._connection, 0);
        }
        return *this;
    }
    ~ScopedListener() { Reset(); }

    /// Detaches now; nothing if already detached, or if the listener was removed another way.
    void Reset() {
        const std::uint64_t connection = std::exchange(_connection, 0);
        if (_link) detail::ListenerLink::Remove(std::exchange(_link, nullptr), connection);
    }
    /// Holds an attachment whose event (or the event that took its listeners) is still alive.
    bool Connected() const { return _link && detail::ListenerLink::Live(_link); }

private:
    template <class...>
    friend class Event;
    ScopedListener(std::shared_ptr<detail::ListenerLink> link, std::uint64_t connection)
        : _link(std::move(link)), _connection(connection) {}

    std::shared_ptr<detail::ListenerLink> _link;
    std::uint64_t _connection = 0;
};

template <class... Args>
class Event {
public:
    using ListenerType = detail::Listener<Args...>;
    using List = detail::ListenerList<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        std::shared_ptr<detail::ListenerLink> link;
        {
            std::lock_guard lock(_write);
            link = std::move(_link);
        }
        if (link) {
            // Waits for a scoped listener detaching right now; later ones find no event.
            std::lock_guard lock(link->mutex);
            link->event = nullptr;
        }
        detail::RetiredListeners::Retire(_list.exchange(nullptr, std::memory_order_acq_rel));
    }

    /// Appends (target, method). Adding the same pair twice holds it twice: Invoke calls it twice,
    /// FireUnique once. Callers that attach by removing and then adding never hold it twice.
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Append(MakeMember(target, method));
    }
    template <class T>
    void Add(const T* target, void (T::*method)(Args...) const) {
        Append(MakeMember(target, method));
    }
    /// Removes the last occurrence of (target, method); nothing if absent.
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        RemoveLast(MakeMember(target, method));
    }
    template <class T>
    void Remove(const T* target, void (T::*method)(Args...) const) {
        RemoveLast(MakeMember(target, method));
    }

    /// Attaches (target, method) as the remove-then-add idiom does, in one step: the last equal
    /// pair already attached is removed first, so listening twice never attaches twice. The entry
    /// stays until the returned listener is reset or destroyed.
    template <class T>
    ScopedListener Listen(T* target, void (T::*method)(Args...)) {
        return Connect(MakeMember(target, method));
    }
    template <class T>
    ScopedListener Listen(const T* target, void (T::*method)(Args...) const) {
        return Connect(MakeMember(target, method));
    }

    /// A plain function; its address is its identity. (A lambda goes to the token form.)
    template <class Fn>
        requires std::is_same_v<Fn, void (*)(Args...)>
    void Add(Fn function) {
        Append(MakeFunction(function));
    }
    template <class Fn>
        requires std::is_same_v<Fn, void (*)(Args...)>
    void Remove(Fn function) {
        RemoveLast(MakeFunction(function));
    }

    /// Appends a callable; the returned token is its identity.
    ListenerToken Add(std::function<void(Args...)> callable) {
        ListenerToken token{detail::RetiredListeners::NewToken()};
        Add(token, std::move(callable));
        return token;
    }
    /// Appends a callable under a token the caller already holds (remove, then add again).
    void Add(ListenerToken token, std::function<void(Args...)> callable) {
        if (!token || !callable) return;
        ListenerType l = MakeToken(token);
        l.callable = std::make_shared<const std::function<void(Args...)>>(std::move(callable));
        Append(std::move(l));
    }
    void Remove(ListenerToken token) { RemoveLast(MakeToken(token)); }

    /// Removes every listener whose target is `target`.
    void RemoveAll(const void* target) {
        Modify([&](std::vector<ListenerType>& items) {
            std::erase_if(items, [&](const ListenerType& l) { return l.target != nullptr && l.target == target; });
        });
    }
    void Clear() {
        Modify([](std::vector<ListenerType>& items) { items.clear(); });
    }

    /// Appends every listener of this event to `other`, in order, and empties this one. Scoped
    /// listeners attached here detach from `other` afterwards. One hand-over at a time (the
    /// registry's, on the main thread); other threads may go on subscribing meanwhile.
    void MoveListenersTo(Event& other) {
        if (&other == this) return;
        std::shared_ptr<detail::ListenerLink> forward = other.Link();
        std::shared_ptr<detail::ListenerLink> mine = Link();
        // Held while the entries change events, so a scoped listener detaching meanwhile finds
        // its entry where it is.
        std::lock_guard linkLock(mine->mutex);
        std::vector<ListenerType> moved;
        {
            std::lock_guard lock(_write);
            if (const List* cur = _list.load(std::memory_order_acquire)) moved = cur->items;
            Publish(nullptr);
            if (_link == mine) _link.reset();  // later scoped listeners start a fresh link
        }
        mine->event = nullptr;
        mine->forward = std::move(forward);
        if (moved.empty()) return;
        other.Modify([&](std::vector<ListenerType>& items) { items.insert(items.end(), moved.begin(), moved.end()); });
    }

    /// Calls every listener in subscription order, duplicates included.
    void Invoke(Args... args) const {
        const List* list = Snapshot();
        if (list == nullptr) return;
        for (const ListenerType& l : list->items) {
            if (l.Alive()) l.invoke(l, args...);
        }
    }

    /// Calls each distinct listener once, at the position of its first subscription.
    void FireUnique(Args... args) const { FireUnique(Snapshot(), args...); }
    static void FireUnique(const List* list, Args... args);

    /// The current listeners; valid on the main thread until the event queue next reclaims.
    const List* Snapshot() const { return _list.load(std::memory_order_acquire); }
    std::size_t Count() const {
        const List* list = Snapshot();
        return list ? list->items.size() : 0;
    }
    bool Empty() const { return Count() == 0; }

private:
    template <class T, class M>
    static ListenerType MakeMember(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(ListenerType{}.method), "member pointer too large");
        ListenerType l;
        l.target = static_cast<const void*>(target);
        std::memcpy(l.method, &method, sizeof(M));
        l.invoke = &CallMember<T, M>;
        l.invokeQueued = &CallMemberQueued<T, M>;
        if constexpr (std::is_base_of_v<platform::Object, std::remove_cv_t<T>>) {
            if (target != nullptr) {
                l.owner = static_cast<const platform::Object*>(target)->weak_from_this();
                l.tracked = !l.owner.expired();
            }
        }
        return l;
    }
    static ListenerType MakeFunction(void (*function)(Args...)) {
        ListenerType l;
        std::memcpy(l.method, &function, sizeof(function));
        l.invoke = &CallFunction;
        l.invokeQueued = &CallFunctionQueued;
        return l;
    }
    static ListenerType MakeToken(ListenerToken token) {
        ListenerType l;
        std::memcpy(l.method, &token.value, sizeof(token.value));
        l.invoke = &CallCallable;
        l.invokeQueued = &CallCallableQueued;
        return l;
    }

    template <class T, class M>
    static void CallMember(const ListenerType& l, Args... args) {
        M method;
        std::memcpy(&method, l.method, sizeof(M));
        T* target = static_cast<T*>(const_cast<void*>(l.target));
        (target->*method)(std::forward<Args>(args)...);
    }
    static void CallFunction(const ListenerType& l, Args... args) {
        void (*function)(Args...);
        std::memcpy(&function, l.method, sizeof(function));
        function(std::forward<Args>(args)...);
    }
    static void CallCallable(const ListenerType& l, Args... args) { (*l.callable)(std::forward<Args>(args)...); }

    // A listener alone on its list fires a queued run itself: one indirect call per run, and
    // the target resolved once. Whether it is still alive is asked before every event.
    template <class T, class M>
    static std::size_t CallMemberQueued(const void* context, detail::QueuedRun& run, const detail::QueueTail& tail,
                                        detail::QueuedMode mode) {
        const auto& l = *static_cast<const ListenerType*>(context);
        M method;
        std::memcpy(&method, l.method, sizeof(M));
        T* target = static_cast<T*>(const_cast<void*>(l.target));
        return detail::QueuedEvents<Args...>::Handle(run, tail, mode, [&](auto&&... args) {
            if (l.Alive()) (target->*method)(std::forward<decltype(args)>(args)...);
        });
    }
    static std::size_t CallFunctionQueued(const void* context, detail::QueuedRun& run, const detail::QueueTail& tail,
                                          detail::QueuedMode mode) {
        void (*function)(Args...);
        std::memcpy(&function, static_cast<const ListenerType*>(context)->method, sizeof(function));
        return detail::QueuedEvents<Args...>::Handle(run, tail, mode,
                                                     [&](auto&&... args) { function(std::forward<decltype(args)>(args)...); });
    }
    static std::size_t CallCallableQueued(const void* context, detail::QueuedRun& run, const detail::QueueTail& tail,
                                          detail::QueuedMode mode) {
        const auto& callable = *static_cast<const ListenerType*>(context)->callable;
        return detail::QueuedEvents<Args...>::Handle(run, tail, mode,
                                                     [&](auto&&... args) { callable(std::forward<decltype(args)>(args)...); });
    }

    // The link for scoped listeners of this event, made on first use.
    std::shared_ptr<detail::ListenerLink> Link() {
        std::lock_guard lock(_write);
        return LinkLocked();
    }
    // Caller holds _write.
    std::shared_ptr<detail::ListenerLink> LinkLocked() {
        if (!_link) {
            _link = std::make_shared<detail::ListenerLink>();
            _link->event = this;
            _link->remove = &RemoveConnection;
        }
        return _link;
    }
    static void RemoveConnection(void* event, std::uint64_t connection) {
        static_cast<Event*>(event)->Modify([&](std::vector<ListenerType>& items) {
            std::erase_if(items, [&](const ListenerType& l) { return l.connection == connection; });
        });
    }

    ScopedListener Connect(ListenerType l) {
        AXE_DEBUG_ASSERT(l.target != nullptr, "Listen needs a target object");
        l.connection = detail::RetiredListeners::NewToken();
        const std::uint64_t connection = l.connection;
        std::shared_ptr<detail::ListenerLink> link;
        {
            std::lock_guard lock(_write);
            link = LinkLocked();
            ModifyLocked([&](std::vector<ListenerType>& items) {
                for (std::size_t i = items.size(); i-- > 0;) {
                    if (items[i].SameAs(l)) {
                        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
                }
                items.push_back(std::move(l));
            });
        }
        return ScopedListener(std::move(link), connection);
    }

    void Append(ListenerType l) {
        if (l.target == nullptr && l.invoke == nullptr) return;
        Modify([&](std::vector<ListenerType>& items) { items.push_back(std::move(l)); });
    }
    void RemoveLast(const ListenerType& probe) {
        std::lock_guard lock(_write);
        // Robots remove before they add: an absent listener needs no new list.
        const List* cur = _list.load(std::memory_order_acquire);
        if (cur == nullptr ||
            std::none_of(cur->items.begin(), cur->items.end(), [&](const ListenerType& l) { return l.SameAs(probe); }))
            return;
        ModifyLocked([&](std::vector<ListenerType>& items) {
            for (std::size_t i = items.size(); i-- > 0;) {
                if (items[i].SameAs(probe)) {
                    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
            }
        });
    }

    template <class F>
    void Modify(F&& change) {
        std::lock_guard lock(_write);
        ModifyLocked(std::forward<F>(change));
    }
    // Caller holds _write.
    template <class F>
    void ModifyLocked(F&& change) {
        const List* cur = _list.load(std::memory_order_acquire);
        List* next = List::Take();
        if (cur) next->items = cur->items;
        std::vector<ListenerType>& items = next->items;
        std::size_t before = items.size();
        change(items);
        if (items.size() == before && cur != nullptr && before == cur->items.size()) {
            bool same = true;
            for (std::size_t i = 0; i < before && same; ++i) {
                same = items[i].SameAs(cur->items[i]) && items[i].connection == cur->items[i].connection;
            }
            if (same) {
                next->Recycle();  // nothing changed: keep the list readers may hold
                return;
            }
        }
        Publish(next);
    }

    // Caller holds _write; `next` is filled and not yet prepared, or null.
    void Publish(List* next) {
        if (next != nullptr && next->items.empty()) {
            next->Recycle();
            next = nullptr;
        }
        if (next != nullptr) next->Prepare();
        detail::RetiredListeners::Retire(_list.exchange(next, std::memory_order_acq_rel));
    }

    std::atomic<const List*> _list{nullptr};
    std::mutex _write;
    std::shared_ptr<detail::ListenerLink> _link;  // guarded by _write
};

template <class... Args>
void Event<Args...>::FireUnique(const List* list, Args... args) {
    if (list == nullptr) return;
    for (const ListenerType& l : list->Distinct()) {
        if (l.Alive()) l.invoke(l, args...);
    }
}

/// Calls each distinct listener of `d` once, now.
template <class... Args, class... Values>
void FireUnique(const Event<Args...>& d, Values&&... args) {
    d.FireUnique(std::forward<Values>(args)...);
}

}  // namespace Quorvel
