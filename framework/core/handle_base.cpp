/*
 * Helpers behind HandleBase: one shortens a type's name for naming the handle, the other supplies
 * the parent object it hangs under.
 */
#include "framework/core/handle_base.h"

namespace Quorvel::detail {

std::string ShortClassName(const std::type_info& info) {
    std::string full = platform::detail::DotName(info);
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

platform::GameObject* FindOrCreateParent(const char* name, bool persistent) {
    // An object found here is returned unchanged; persistent affects only a new one.
    if (platform::GameObject* found = platform::GameObject::Find(name)) return found;
    platform::GameObject* go = platform::GameObject::Create(name);
    if (persistent) platform::DontDestroyOnLoad(go);
    return go;
}

}  // namespace Quorvel::detail
