#pragma once
// The registry's operations, as modules and scene objects see them.

#include <memory>
#include <type_traits>
#include <vector>

#include "framework/core/create_on_request.h"
#include "platform/core/object.h"

namespace Quorvel {

class DataSession;

/// Lookup by type.
class IGameContainer {
public:
    virtual ~IGameContainer() = default;

    /// First registered object of type `t` (class, base or interface), else one created on
    /// request, else empty.
    virtual std::shared_ptr<platform::Object> Get(platform::Type t) = 0;

    template <class T>
    std::shared_ptr<T> Get() {
        CreateOnRequest::Note<T>();
        return std::dynamic_pointer_cast<T>(Get(platform::Type::Of<T>()));
    }
};

class IGameCore : public IGameContainer {
public:
    using IGameContainer::Get;

    /// Every registered object of type `t`, in registration order.
    virtual std::vector<std::shared_ptr<platform::Object>> GetAll(platform::Type t) = 0;
    /// Registers `obj` (a data asset is replaced by a run-time copy) and returns what was registered.
    virtual std::shared_ptr<platform::Object> Add(std::shared_ptr<platform::Object> obj) = 0;
    /// First module whose object is of type `t`; empty if none.
    virtual std::shared_ptr<platform::Object> GetService(platform::Type t) = 0;
    /// Unregisters one occurrence; a module stays reachable through GetService.
    virtual void Remove(const std::shared_ptr<platform::Object>& obj) = 0;
    virtual bool Contains(const platform::Object* obj) const = 0;
    virtual bool Contains(platform::Type t) const = 0;
    /// End of a scene: dispose everything, drop what is not global.
    virtual void Clear() = 0;
    /// Start of a scene: bind and awaken every object, last registered first.
    virtual void Activate() = 0;
    virtual void SaveSessions() = 0;
    virtual void SaveSession(DataSession& data) = 0;

    template <class T>
    std::vector<std::shared_ptr<T>> GetAll() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& obj : GetAll(platform::Type::Of<T>())) {
            if (auto typed = std::dynamic_pointer_cast<T>(obj)) out.push_back(std::move(typed));
        }
        return out;
    }

    template <class T>
    std::shared_ptr<T> GetService() {
        return std::dynamic_pointer_cast<T>(GetService(platform::Type::Of<T>()));
    }

    /// The registered T if there is one (or one created on request), else a new T registered as is.
    template <class T>
    std::shared_ptr<T> Add() {
        static_assert(std::is_base_of_v<platform::Object, T>, "Add<T> registers objects: derive T from platform::Object");
        if (auto found = Get<T>()) return found;
        auto obj = std::make_shared<T>();
        AddConstructed(obj);
        return obj;
    }

    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> obj) {
        return std::dynamic_pointer_cast<T>(Add(std::static_pointer_cast<platform::Object>(std::move(obj))));
    }

protected:
    /// Registers a freshly constructed object as it is (no data-asset copy).
    virtual void AddConstructed(const std::shared_ptr<platform::Object>& obj) = 0;
};

}  // namespace Quorvel
