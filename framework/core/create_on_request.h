#pragma once
// Which classes a failed lookup may construct. A class is known here once any typed lookup or
// binding of it has been compiled, so lookups by a runtime type work for it too.

#include <memory>
#include <type_traits>

#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Quorvel {

class CreateOnRequest {
public:
    /// True when `t` implements ICreateOnRequest and can be made without arguments.
    static bool IsMarked(platform::Type t);
    static void Mark(platform::Type t);

    /// Notes T once if it is created on request; a no-op for every other class.
    template <class T>
    static void Note() {
        if constexpr (std::is_base_of_v<ICreateOnRequest, T> && std::is_base_of_v<platform::Object, T> &&
                      !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            static const bool noted = (Mark(platform::Type::Of<T>()), true);
            (void)noted;
        }
    }
};

}  // namespace Quorvel
