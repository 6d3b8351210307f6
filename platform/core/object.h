#pragma once
// Root of every object the framework can hold, its runtime type identity and weak references.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace platform {

class Object;

namespace detail {
/// "Quorvel::Data::DataLaunches" -> "Quorvel.Data.DataLaunches".
std::string DotName(const std::type_info& info);
}  // namespace detail

/// Runtime type identity: a class, base or interface. Cheap to copy and compare.
class Type {
public:
    struct Info {
        std::type_index index;
        std::string fullName;
        bool (*isInstance)(const Object*);
        std::shared_ptr<Object> (*create)();  // null when the class cannot be made without arguments
    };

    /// The identity of T. T may be any polymorphic class or interface.
    template <class T>
    static Type Of();

    const std::string& FullName() const { return _info->fullName; }
    std::type_index Index() const { return _info->index; }
    /// True when the object's class is this type, derives from it or implements it.
    bool IsInstance(const Object* obj) const { return obj != nullptr && _info->isInstance(obj); }
    bool IsInstance(const std::shared_ptr<Object>& obj) const { return IsInstance(obj.get()); }
    /// Constructs a new instance with the parameterless constructor; empty when there is none.
    std::shared_ptr<Object> CreateInstance() const { return _info->create ? _info->create() : nullptr; }
    bool CanCreate() const { return _info->create != nullptr; }

    bool operator==(const Type& other) const { return _info->index == other._info->index; }
    bool operator!=(const Type& other) const { return !(*this == other); }
    bool operator<(const Type& other) const { return _info->index < other._info->index; }

private:
    explicit Type(const Info* info) : _info(info) {}
    const Info* _info;
};

/// Root of every engine and plain object. Lives in a shared_ptr.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    explicit Object(std::string name) : _name(std::move(name)) {}
    Object(const Object& other) : std::enable_shared_from_this<Object>(), _name(other._name) {}
    Object& operator=(const Object& other) {
        _name = other._name;
        return *this;
    }
    virtual ~Object() = default;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    /// True once the engine has destroyed this object; weak references then read as empty.
    bool IsDestroyed() const { return _destroyed; }

    /// The runtime type of this very object.
    virtual std::type_index RuntimeIndex() const { return typeid(*this); }
    /// Text form for log lines; the name by default.
    virtual std::string ToString() const { return _name; }

protected:
    void MarkDestroyed() { _destroyed = true; }

private:
    std::string _name;
    bool _destroyed = false;
};

/// A shared pointer to `self` as T. `self` must already live in a shared_ptr.
template <class T>
std::shared_ptr<T> SharedFrom(T* self) {
    if (self == nullptr) return nullptr;
    return std::dynamic_pointer_cast<T>(static_cast<Object*>(self)->shared_from_this());
}

/// Weak reference from one scene object or component to another: reads as empty once the
/// target is destroyed or freed. Never keeps its target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : _ptr(target), _raw(target.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& target) : Ref(std::shared_ptr<T>(target)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(std::shared_ptr<T>(other.lock())) {}
    /// From a raw pointer to an object that already lives in a shared_ptr.
    explicit Ref(T* target) {
        if (target) *this = Ref(SharedFrom(target));
    }

    /// The target, or null when it is gone or destroyed. Valid until the end of the frame.
    /// Reads the weak count without taking a strong reference: scene objects live on one thread.
    T* get() const {
        if (_raw == nullptr || _ptr.expired() || static_cast<const Object*>(_raw)->IsDestroyed()) return nullptr;
        return _raw;
    }
    std::shared_ptr<T> lock() const {
        auto p = _ptr.lock();
        if (p && static_cast<const Object*>(p.get())->IsDestroyed()) return nullptr;
        return p;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        _ptr.reset();
        _raw = nullptr;
    }

private:
    std::weak_ptr<T> _ptr;
    T* _raw = nullptr;
};

namespace detail {
template <class T>
std::shared_ptr<Object> CreateIfPossible() {
    if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        return std::make_shared<T>();
    } else {
        return nullptr;
    }
}
template <class T>
bool IsInstanceOf(const Object* obj) {
    return dynamic_cast<const T*>(obj) != nullptr;
}
}  // namespace detail

template <class T>
Type Type::Of() {
    static_assert(std::is_polymorphic_v<T>, "Type::Of<T> needs a polymorphic class or interface (give it a virtual destructor)");
    constexpr bool creatable =
        std::is_base_of_v<Object, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    static const Info info{std::type_index(typeid(T)), detail::DotName(typeid(T)), &detail::IsInstanceOf<T>,
                           creatable ? &detail::CreateIfPossible<T> : nullptr};
    return Type(&info);
}

}  // namespace platform

template <>
struct std::hash<platform::Type> {
    size_t operator()(const platform::Type& t) const noexcept { return std::hash<std::type_index>()(t.Index()); }
};
