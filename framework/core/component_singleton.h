#pragma once
// A scene component reached through a static accessor, found in the scene on first use.

#include <string>

#include "platform/app/debug.h"
#include "platform/core/object.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"

namespace Quorvel {

template <class T>
class ComponentSingleton : public platform::Script {
public:
    /// The remembered T, or else the first active T in the loaded scenes; null (with an info
    /// line) when there is none. A destroyed instance is looked for again.
    static T* instance() {
        if (T* current = _instance.get()) return current;
        T* found = platform::FindObjectOfType<T>();
        _instance = found ? platform::Ref<T>(found) : platform::Ref<T>();
        if (found == nullptr) {
            platform::Debug::Log("An instance of " + platform::Type::Of<T>().FullName() +
                                 " is needed in the scene, but there is none.");
        }
        return found;
    }

private:
    static inline platform::Ref<T> _instance;
};

}  // namespace Quorvel
