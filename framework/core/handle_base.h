#pragma once
// Hidden host objects on which plain objects run frame tasks or draw immediate-mode GUI.

#include <string>
#include <typeinfo>

#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "platform/scene/transform.h"

namespace Quorvel {

namespace detail {
/// "Quorvel.HandleCoroutine" -> "HandleCoroutine".
std::string ShortClassName(const std::type_info& info);
/// The active object of that name, or a new one (kept across scene loads when `persistent`).
platform::GameObject* FindOrCreateParent(const char* name, bool persistent);
}  // namespace detail

template <class T>
class HandleBase : public platform::Script {
public:
    /// A handle under "[SETUP]" (created if missing, it goes away with the scene), named
    /// "<class>_<name>". Never fails.
    static T* Create(const std::string& name) { return Make(name, "[SETUP]", false); }
    /// The same under the persistent "[CORE]" object; lives for the whole run.
    static T* CreateGlobal(const std::string& name) { return Make(name, "[CORE]", true); }

private:
    static T* Make(const std::string& name, const char* parentName, bool persistent) {
        platform::GameObject* parent = detail::FindOrCreateParent(parentName, persistent);
        platform::GameObject* go = platform::GameObject::Create(detail::ShortClassName(typeid(T)) + "_" + name);
        go->transform().SetParent(&parent->transform(), false);
        return go->AddComponent<T>();
    }
};

}  // namespace Quorvel
