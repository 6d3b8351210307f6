/*
 * Appends one value's text to the caller's string, choosing the form at compile time from the
 * argument's type. The first matching branch wins, so the order of the tests matters. Null
 * pointers add nothing, smart pointers are unwrapped and sent through again, and a type that no
 * branch accepts stops the build.
 */
#pragma once
// The text form of one Trace argument.

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/object.h"

namespace Quorvel::detail {

inline void AppendObjectText(std::string& out, const platform::Object* obj) {
    if (obj != nullptr) out += obj->ToString();
}

template <class T>
void AppendTraceText(std::string& out, const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        (void)value;
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        // Tests T and not the decayed V: a string literal deduces as an array and cannot be null,
        // while building a string_view from a null char pointer is undefined.
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) return;
        }
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<V, char>) {
        out += value;
    } else if constexpr (std::is_enum_v<V>) {
        // Enums print as their number, so LogLevel::Debug gives "3".
        out += std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // value: 0.1f gives "0.1".
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, res.ptr);
    } else if constexpr (std::is_integral_v<V>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<V, platform::Type>) {
        out += value.FullName();
    } else if constexpr (std::is_base_of_v<platform::Object, V>) {
        out += value.ToString();
    } else if constexpr (std::is_pointer_v<V>) {
        using P = std::remove_cv_t<std::remove_pointer_t<V>>;
        if constexpr (std::is_base_of_v<platform::Object, P>) {
            AppendObjectText(out, value);
        } else if constexpr (std::is_polymorphic_v<P>) {
            // An interface pointer need not derive from Object, so this casts across at run time;
            // a failed cast gives null and adds nothing.
            AppendObjectText(out, dynamic_cast<const platform::Object*>(value));
        } else {
            static_assert(std::is_base_of_v<platform::Object, P>, "Trace: no text form for this pointer");
        }
    } else if constexpr (requires { value.get(); typename V::element_type; }) {
        AppendTraceText(out, value.get());
    } else {
        static_assert(std::is_same_v<V, void>, "Trace: no text form for this argument type");
    }
}

}  // namespace Quorvel::detail
