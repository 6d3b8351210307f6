#pragma once
// The enabled members of one kind, walked once a frame. A member that leaves during a walk
// leaves a hole instead of shifting the list, so the walk needs no copy and no lookups.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

template <class T>
class LiveList {
public:
    /// Appends `item` (not null); one added during a walk waits for the next walk.
    void Add(T* item) { _items.push_back(item); }
    /// Forgets `item`; a no-op if it is not listed. Safe during a walk.
    void Remove(const T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return;
        if (_walking > 0) {
            *it = nullptr;
            _holes = true;
        } else {
            _items.erase(it);
        }
    }
    /// Calls `f(T&)` for each member listed when the walk began and still listed.
    template <class F>
    void ForEach(F&& f) {
        ++_walking;
        const std::size_t n = _items.size();
        // Clear may empty the list mid-walk.
        for (std::size_t i = 0; i < n && i < _items.size(); ++i)
            if (T* item = _items[i]) f(*item);
        if (--_walking == 0 && _holes) {
            _holes = false;
            std::erase(_items, nullptr);
        }
    }
    /// The first member still listed; null when there is none.
    T* first() const {
        for (T* item : _items)
            if (item) return item;
        return nullptr;
    }
    /// Members still listed.
    std::size_t size() const {
        return _holes ? _items.size() - static_cast<std::size_t>(std::count(_items.begin(), _items.end(), nullptr))
                      : _items.size();
    }
    bool empty() const { return size() == 0; }
    /// The members still listed, in order, as a list of their own.
    std::vector<T*> Snapshot() const {
        std::vector<T*> out;
        out.reserve(_items.size());
        for (T* item : _items)
            if (item) out.push_back(item);
        return out;
    }
    /// As Snapshot, into `out` (cleared first), so a caller that keeps it allocates only to grow.
    void SnapshotInto(std::vector<T*>& out) const {
        out.clear();
        for (T* item : _items)
            if (item) out.push_back(item);
    }
    /// Forgets every member; safe during a walk.
    void Clear() {
        _items.clear();
        _holes = false;
    }

private:
    std::vector<T*> _items;
    int _walking = 0;
    bool _holes = false;
};

}  // namespace platform
