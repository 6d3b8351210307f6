#pragma once
// Picks an item at random with integer weights ("chances").

#include <climits>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/debug.h"
#include "platform/app/random.h"

namespace Quorvel::Common {

template <class T>
class Chooser {
public:
    /// A weight of 0 adds nothing. A negative weight, or one that would overflow the total,
    /// is refused with an error line: it would make some items unreachable.
    void Add(T item, int chance);
    /// Appends every item of `other` with its weight; `other` may be this chooser.
    void Add(const Chooser<T>& other);
    void Clear();
    /// The item whose weight band holds `choice` (0 <= choice < Total); the empty value of T,
    /// with an error line, when `choice` is out of range.
    T Choice(int choice) const;
    /// Choice of a uniform random integer in [0, Total).
    T ChoiceRandom() const { return Choice(platform::Random::Range(0, _total)); }
    int Total() const { return _total; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<T> _items;
    std::vector<int> _chances;
    int _total = 0;
};

template <class T>
void Chooser<T>::Add(T item, int chance) {
    if (chance == 0) return;
    if (chance < 0 || chance > INT_MAX - _total) {
        platform::Debug::LogError("Chooser weight refused: " + std::to_string(chance) +
                                  " Total:" + std::to_string(_total));
        return;
    }
    _items.push_back(std::move(item));
    _chances.push_back(chance);
    _total += chance;
}

template <class T>
void Chooser<T>::Add(const Chooser<T>& other) {
    if (other._total > INT_MAX - _total) {
        platform::Debug::LogError("Chooser weight refused: " + std::to_string(other._total) +
                                  " Total:" + std::to_string(_total));
        return;
    }
    // Sizes are read first so that adding a chooser to itself copies it once.
    std::size_t count = other._items.size();
    int otherTotal = other._total;
    _items.reserve(_items.size() + count);
    _chances.reserve(_chances.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        _items.push_back(other._items[i]);
        _chances.push_back(other._chances[i]);
    }
    _total += otherTotal;
}

template <class T>
void Chooser<T>::Clear() {
    _items.clear();
    _chances.clear();
    _total = 0;
}

template <class T>
T Chooser<T>::Choice(int choice) const {
    if (choice < 0 || choice >= _total) {
        platform::Debug::LogError("Choice index out of range. Choice: " + std::to_string(choice) +
                                  " Total:" + std::to_string(_total));
        return T{};
    }
    for (std::size_t i = 0; i < _chances.size(); ++i) {
        if (choice < _chances[i]) return _items[i];
        choice -= _chances[i];
    }
    return _items.front();
}

}  // namespace Quorvel::Common
