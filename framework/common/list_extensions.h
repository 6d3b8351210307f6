#pragma once
// Random picks, shuffles and lookups over lists, drawing from the engine's shared random stream
// so a seeded run repeats itself.

#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/app/random.h"

namespace Quorvel {

class ListExtensions {
public:
    /// A uniformly random element; the empty value of the element type when the list is empty.
    template <class List>
    static auto GetRandom(const List& list) -> std::remove_cvref_t<decltype(*std::begin(list))>;
    /// Uniform in-place shuffle (Fisher-Yates from the back).
    template <class List>
    static void Shuffle(List& list);
    /// A new list holding the same elements.
    template <class List>
    static List Clone(const List& list) { return list; }
    /// The first index whose element equals `item`, or -1.
    template <class Array, class Item>
    static int IndexOf(const Array& array, const Item& item);
    /// One line per entry: `indent` spaces, key, "=", value, "\n". Values need `operator<<`.
    template <class Dictionary>
    static std::string BuildString(const Dictionary& dictionary, int indent);
};

template <class List>
auto ListExtensions::GetRandom(const List& list) -> std::remove_cvref_t<decltype(*std::begin(list))> {
    auto count = static_cast<int>(std::size(list));
    if (count == 0) return {};
    return *std::next(std::begin(list), platform::Random::Range(0, count));
}

template <class List>
void ListExtensions::Shuffle(List& list) {
    auto n = static_cast<int>(std::size(list));
    auto first = std::begin(list);
    while (n > 1) {
        int j = platform::Random::Range(0, n);
        --n;
        using std::swap;
        swap(*std::next(first, j), *std::next(first, n));
    }
}

template <class Array, class Item>
int ListExtensions::IndexOf(const Array& array, const Item& item) {
    int index = 0;
    for (const auto& element : array) {
        if (element == item) return index;
        ++index;
    }
    return -1;
}

template <class Dictionary>
std::string ListExtensions::BuildString(const Dictionary& dictionary, int indent) {
    std::ostringstream out;
    std::string pad(indent > 0 ? static_cast<std::size_t>(indent) : 0, ' ');
    for (const auto& [key, value] : dictionary) out << pad << key << "=" << value << "\n";
    return out.str();
}

}  // namespace Quorvel
