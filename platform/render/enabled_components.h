#pragma once
// The components of one kind that are enabled on active objects, in the order they became so.
// Drawing walks these instead of every object in the world. Engine::Reset empties each kind
// (its list of subsystems names them), since a reset forgets objects without their OnDisable.

#include <algorithm>
#include <vector>


namespace platform {

template <class T>
class EnabledComponents {
public:
    static void Add(T* item) {
        auto& v = Items();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }
    static const std::vector<T*>& Get() { return Items(); }
    static void Clear() { Items().clear(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace platform
