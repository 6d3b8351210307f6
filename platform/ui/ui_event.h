#pragma once
// A widget's listener list (a button's onClick, a slider's onValueChanged). Listeners are
// called in the order they were added, over a snapshot: one added during a call waits for the
// next call, one removed during a call is not called later in it.
//
// A listener that reaches into a scene object is added with that object as its owner: once the
// owner is destroyed the listener is skipped and dropped, so it never runs on a dead object.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace platform {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener that lives as long as `owner` (a component or game object): it is not
    /// called once the owner is destroyed. Returns a token for RemoveListener; an empty function
    /// or a null owner is ignored (token 0).
    int AddListener(const Object* owner, Listener fn) {
        if (!owner || !fn) return 0;
        return Append(std::move(fn), owner->weak_from_this(), owner);
    }
    /// Adds a listener with no owner, for one that touches nothing that can be destroyed before
    /// the widget (a counter the caller keeps, a static function). Token as above.
    int AddListener(Listener fn) {
        if (!fn) return 0;
        return Append(std::move(fn), {}, nullptr);
    }
    /// Harmless for an unknown token.
    void RemoveListener(int token) {
        std::erase_if(_entries, [&](const std::shared_ptr<Entry>& e) {
            if (e->token != token) return false;
            e->alive = false;
            return true;
        });
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e->alive = false;
        _entries.clear();
    }
    /// Listeners still held; those of destroyed owners leave at the next Invoke.
    int listenerCount() const { return static_cast<int>(_entries.size()); }

    void Invoke(Args... args) {
        std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return !e->OwnerAlive(); });
        const auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (e->alive && e->OwnerAlive()) e->fn(args...);
    }

private:
    struct Entry {
        int token;
        Listener fn;
        bool alive;
        std::weak_ptr<const Object> owner;
        const Object* ownerRaw;  // null: no owner
        bool OwnerAlive() const { return !ownerRaw || (!owner.expired() && !ownerRaw->IsDestroyed()); }
    };
    int Append(Listener fn, std::weak_ptr<const Object> owner, const Object* ownerRaw) {
        _entries.push_back(std::make_shared<Entry>(Entry{++_nextToken, std::move(fn), true, std::move(owner), ownerRaw}));
        return _entries.back()->token;
    }
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextToken = 0;
};

}  // namespace platform
