#pragma once
// Field binding: a class lists its bindable fields once in DeclareBindings; the first binding of
// a class records where those fields sit, later bindings walk only that record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/create_on_request.h"
#include "framework/core/i_game_core.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"

namespace Quorvel {

/// Where a bound field takes its value from.
enum class BindType : std::int32_t { Universal = 0, Container = 1, Behaviour = 2, Framework = 3 };

class Binder;

/// A class with bindable fields. A derived class calls its base's DeclareBindings first.
class IBindable {
public:
    virtual ~IBindable() = default;
    virtual void DeclareBindings(Binder& binder) = 0;
};

class GameBinding {
public:
    struct DataField {
        std::ptrdiff_t offset;  // from the start of the most derived object
        platform::Type type;
        BindType attribute;
        void (*assign)(void* field, const std::shared_ptr<platform::Object>& value);
        std::shared_ptr<platform::Object> (*fromContainer)(IGameContainer& c);
        // Null unless the field's type can be a component on the object's own scene object.
        std::shared_ptr<platform::Object> (*fromGameObject)(platform::GameObject& go);
        bool componentType;
    };
    struct CachedType {
        std::vector<DataField> cachedBindFields;
        void Bind(platform::Object& behavior, IGameContainer* c) const;
    };

    /// Binds the declared fields of `b` from `c` (may be null) and the core.
    static void Setup(platform::Object& b, IGameContainer* c);
    /// The same with the core as container.
    static void Setup(platform::Object& b);

    /// Classes scanned so far (a class is scanned once per run).
    static std::size_t CachedCount();

private:
    static std::unordered_map<std::type_index, CachedType>& Cached();
};

/// Records the fields a class declares; handed to DeclareBindings once per class.
class Binder {
public:
    template <class T>
    void Bind(std::shared_ptr<T>& field, BindType type = BindType::Universal) {
        Record<T>(&field, type, &AssignShared<T>);
    }
    /// A component or scene object field: a weak reference.
    template <class T>
    void Bind(platform::Ref<T>& field, BindType type = BindType::Universal) {
        Record<T>(&field, type, &AssignRef<T>);
    }

private:
    friend class GameBinding;
    Binder(const void* base, GameBinding::CachedType& out) : _base(static_cast<const char*>(base)), _out(out) {}

    template <class T>
    void Record(const void* field, BindType type, void (*assign)(void*, const std::shared_ptr<platform::Object>&)) {
        CreateOnRequest::Note<T>();
        GameBinding::DataField f{static_cast<const char*>(field) - _base,
                                 platform::Type::Of<T>(),
                                 type,
                                 assign,
                                 &FromContainer<T>,
                                 nullptr,
                                 std::is_base_of_v<platform::Component, T>};
        if constexpr (std::is_polymorphic_v<T>) f.fromGameObject = &FromGameObject<T>;
        _out.cachedBindFields.push_back(f);
    }

    template <class T>
    static void AssignShared(void* field, const std::shared_ptr<platform::Object>& value) {
        *static_cast<std::shared_ptr<T>*>(field) = std::dynamic_pointer_cast<T>(value);
    }
    template <class T>
    static void AssignRef(void* field, const std::shared_ptr<platform::Object>& value) {
        *static_cast<platform::Ref<T>*>(field) = platform::Ref<T>(std::dynamic_pointer_cast<T>(value));
    }
    template <class T>
    static std::shared_ptr<platform::Object> FromContainer(IGameContainer& c) {
        return std::dynamic_pointer_cast<platform::Object>(c.Get<T>());
    }
    template <class T>
    static std::shared_ptr<platform::Object> FromGameObject(platform::GameObject& go) {
        T* found = go.GetComponent<T>();
        if (found == nullptr) return nullptr;
        return dynamic_cast<platform::Object*>(found)->shared_from_this();
    }

    const char* _base;
    GameBinding::CachedType& _out;
};

}  // namespace Quorvel
