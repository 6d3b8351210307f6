#pragma once
// A widget's listener list (a button's onClick, a slider's onValueChanged). Listeners are
// called in the order they were added, over a snapshot: one added during a call waits for the
// next call, one removed during a call is not called later in it.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns a token for RemoveListener. An empty function is ignored (token 0).
    int AddListener(Listener fn) {
        if (!fn) return 0;
        auto entry = std::make_shared<Entry>(Entry{++_nextToken, std::move(fn), true});
        _entries.push_back(entry);
        return entry->token;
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
    int listenerCount() const { return static_cast<int>(_entries.size()); }

    void Invoke(Args... args) {
        const auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }

private:
    struct Entry {
        int token;
        Listener fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextToken = 0;
};

}  // namespace platform
