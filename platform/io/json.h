#pragma once
// JSON records: a class lists its persisted fields once and every reader and writer walks that list.
//
// A record declares, in the order the fields should appear in the text:
//
//     template <class V>
//     void VisitFields(V& v) {
//         Base::VisitFields(v);          // a derived record lists its base's fields first
//         v("_soundMute", _soundMute);
//         v("_soundVolume", _soundVolume);
//     }
//
// The member is non-const on purpose: reading needs to write the fields. Writers call it on a const
// record through a visitor whose call operator takes `const T&`, so a const record is never changed.
// Any visitor of the form `template <class T> void operator()(std::string_view name, const T& value)`
// can walk a record the same way (for instance to print `Name = value` lines); `Json::ToJsonValue`
// gives the same in ready form, since its object keeps the declaration order.
//
// Field types: bool, integers, enums (as integers), float (shortest text that reads back the same
// float), double, std::string, std::vector<T>, std::map<std::string, T>, nested records, and
// std::shared_ptr<T> with T an Object: a reference to another asset, written as that asset's name.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"

namespace platform {

using JsonValue = nlohmann::ordered_json;

/// How a read treats fields that name other assets, and how it words its warnings.
struct JsonReadContext {
    /// Name -> asset. An empty result is reported as a missing asset. Unset: reference fields are
    /// skipped with a warning.
    std::function<std::shared_ptr<Object>(const std::string& name)> resolve;
    /// True for a name whose asset could not be loaded and was reported already: its reference
    /// reads as empty, without a second line. Unset: every unresolved name is a missing asset.
    std::function<bool(const std::string& name)> broken;
    /// When set, the read only reports each referenced asset name and changes nothing.
    std::function<void(const std::string& name)> collect;
    /// Prefix of warning lines, usually the file being read; may be empty.
    std::string where;
    /// Warn about keys of the text that name no field (asset files, where they are typos).
    bool warnUnknownKeys = false;
    /// Keys never reported as unknown (an asset file's "type" and "name").
    std::set<std::string, std::less<>> reservedKeys;
};

namespace json_detail {

struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

template <class T>
concept Record = requires(T& t, FieldProbe& p) { t.VisitFields(p); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Object, T>> {};

/// Shortest decimal that reads back as the same float, as a double (so 0.18f is written "0.18").
inline double ShortestFloat(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return static_cast<double>(f);
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

/// A JSON number as an integer of type T; false when it is not one or does not fit.
template <class T>
bool ToInteger(const JsonValue& j, T& out) {
    using Lim = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Lim::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (j.is_number_integer()) {
        auto s = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (s < 0 || static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(Lim::max())) return false;
        } else {
            if (s < static_cast<std::int64_t>(Lim::min()) || s > static_cast<std::int64_t>(Lim::max())) return false;
        }
        out = static_cast<T>(s);
        return true;
    }
    if (j.is_number_float()) {  // 100.0 written by hand for an int field still means 100
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        if (d < static_cast<double>(Lim::min()) || d >= std::ldexp(1.0, Lim::digits)) return false;
        out = static_cast<T>(d);
        return true;
    }
    return false;
}

inline const char* KindOf(const JsonValue& j) { return j.type_name(); }

struct Writer;

template <class T>
JsonValue Encode(const T& value);

struct Writer {
    JsonValue* out;
    template <class T>
    void operator()(std::string_view name, const T& value) {
        (*out)[std::string(name)] = Encode(value);
    }
};

template <class T>
JsonValue Encode(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortestFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        JsonValue arr = JsonValue::array();
        for (const auto& e : value) arr.push_back(Encode(e));
        return arr;
    } else if constexpr (IsStringMap<T>::value) {
        JsonValue obj = JsonValue::object();
        for (const auto& [k, v] : value) obj[k] = Encode(v);
        return obj;
    } else if constexpr (IsAssetRef<T>::value) {
        if (!value) return nullptr;
        return value->name();
    } else if constexpr (Record<T>) {
        JsonValue obj = JsonValue::object();
        Writer w{&obj};
        // The writer only reads the fields; see the note at the top of this header.
        const_cast<T&>(value).VisitFields(w);
        return obj;
    } else {
        static_assert(sizeof(T) == 0, "unsupported field type: give the class a VisitFields member or use a listed type");
    }
}

struct Reader {
    const JsonValue* in;
    const JsonReadContext* ctx;
    std::string path;  // "" at the top, "Referrer." inside a nested record
    std::vector<std::string>* seen = nullptr;

    template <class T>
    void operator()(std::string_view name, T& field) {
        if (seen) seen->emplace_back(name);
        auto it = in->find(name);
        if (it == in->end()) return;  // absent keys keep their values
        std::string fieldPath = path + std::string(name);
        if (ctx->collect) {
            Collect<T>(*it, fieldPath);
            return;
        }
        std::string problem;
        if (!Decode(*it, field, fieldPath, problem)) Warn(fieldPath, problem);
    }

    void Warn(const std::string& fieldPath, const std::string& problem) const;

    template <class T>
    void Collect(const JsonValue& j, const std::string& fieldPath) {
        if constexpr (IsAssetRef<T>::value) {
            if (j.is_string()) ctx->collect(j.get<std::string>());
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return;
            for (size_t i = 0; i < j.size(); ++i)
                Collect<typename T::value_type>(j[i], fieldPath + "[" + std::to_string(i) + "]");
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) return;
            for (const auto& [k, v] : j.items()) Collect<typename T::mapped_type>(v, fieldPath + "." + k);
        } else if constexpr (Record<T>) {
            if (!j.is_object()) return;
            T scratch{};
            Reader nested{&j, ctx, fieldPath + "."};
            scratch.VisitFields(nested);
        }
    }

    /// Reads `j` into `field`; false (field untouched, `problem` set) when the value does not fit.
    template <class T>
    bool Decode(const JsonValue& j, T& field, const std::string& fieldPath, std::string& problem) {
        auto wrong = [&](const char* expected) {
            problem = std::string("expects ") + expected + ", found " + KindOf(j);
            return false;
        };
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return wrong("a boolean");
            field = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!ToInteger(j, raw)) return wrong("an integer (enum)");
            field = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            T v{};
            if (!ToInteger(j, v)) return wrong("an integer in range");
            field = v;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return wrong("a number");
            double d = j.get<double>();
            if (!std::isfinite(d)) return wrong("a finite number");
            // From here on a float would round to infinity; below it, at worst to the largest float.
            if constexpr (std::is_same_v<T, float>)
                if (std::abs(d) >= 0x1.ffffffp127) return wrong("a number in range");
            field = static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return wrong("a string");
            field = j.get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return wrong("an array");
            T out;
            out.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type e{};
                std::string inner;
                if (!Decode(j[i], e, fieldPath + "[" + std::to_string(i) + "]", inner)) {
                    problem = "element " + std::to_string(i) + " " + inner;
                    return false;  // a half-read list would be worse than the old one
                }
                out.push_back(std::move(e));
            }
            field = std::move(out);
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) return wrong("an object");
            T out;
            for (const auto& [k, v] : j.items()) {
                typename T::mapped_type e{};
                std::string inner;
                if (!Decode(v, e, fieldPath + "." + k, inner)) {
                    problem = "entry '" + k + "' " + inner;
                    return false;
                }
                out.emplace(k, std::move(e));
            }
            field = std::move(out);
        } else if constexpr (IsAssetRef<T>::value) {
            using Target = typename T::element_type;
            if (j.is_null()) {
                field.reset();
                return true;
            }
            if (!j.is_string()) return wrong("an asset name");
            if (!ctx->resolve) {
                problem = "names asset '" + j.get<std::string>() + "' but nothing resolves asset names here";
                return false;
            }
            auto found = ctx->resolve(j.get<std::string>());
            if (!found && ctx->broken && ctx->broken(j.get<std::string>())) {
                field.reset();
                return true;
            }
            if (!found) {
                problem = "names missing asset '" + j.get<std::string>() + "'";
                return false;
            }
            auto typed = std::dynamic_pointer_cast<Target>(found);
            if (!typed) {
                const Object& foundObject = *found;
                problem = "names asset '" + j.get<std::string>() + "' of class " + detail::DotName(typeid(foundObject)) +
                          ", not a " + detail::DotName(typeid(Target));
                return false;
            }
            field = std::move(typed);
        } else if constexpr (Record<T>) {
            if (!j.is_object()) return wrong("an object");
            Reader nested{&j, ctx, fieldPath + "."};
            field.VisitFields(nested);  // nested records overwrite field by field too
        } else {
            static_assert(sizeof(T) == 0, "unsupported field type: give the class a VisitFields member or use a listed type");
        }
        return true;
    }
};

void WarnUnknownKeys(const JsonValue& object, const std::vector<std::string>& seen, const JsonReadContext& ctx);

}  // namespace json_detail

class Json {
public:
    /// The record as compact JSON text, fields in declaration order. Never fails; bytes that are not
    /// UTF-8 are written as U+FFFD and non-finite floats as null.
    template <class R>
    static std::string ToJson(const R& record) {
        return Dump(ToJsonValue(record));
    }

    /// The record as a JSON object, keys in declaration order.
    template <class R>
    static JsonValue ToJsonValue(const R& record) {
        static_assert(json_detail::Record<R>, "Json::ToJsonValue needs a class with a VisitFields member");
        return json_detail::Encode(record);
    }

    /// Overwrites the fields named in `text`; absent keys keep their values, values of the wrong type
    /// are skipped with a warning. False, with a warning and the record untouched, when `text` is not
    /// a JSON object.
    template <class R>
    static bool FromJsonOverwrite(std::string_view text, R& record) {
        JsonValue parsed;
        if (!ParseObject(text, parsed)) return false;
        Overwrite(parsed, record);
        return true;
    }

    /// Overwrites the fields named in an already parsed JSON object (see FromJsonOverwrite).
    template <class R>
    static void Overwrite(const JsonValue& object, R& record, const JsonReadContext& context = {}) {
        static_assert(json_detail::Record<R>, "Json::Overwrite needs a class with a VisitFields member");
        if (!object.is_object()) return;
        std::vector<std::string> seen;
        json_detail::Reader reader{&object, &context, "", context.warnUnknownKeys ? &seen : nullptr};
        record.VisitFields(reader);
        if (context.warnUnknownKeys && !context.collect) json_detail::WarnUnknownKeys(object, seen, context);
    }

    /// Reads one JSON value into `out` by the rules for fields: a record's own fields are
    /// overwritten one by one, each that does not fit skipped with a warning naming `path`.
    /// False, with `problem` set and `out` untouched, when the value itself does not fit T.
    template <class T>
    [[nodiscard]] static bool Read(const JsonValue& value, T& out, std::string& problem, const std::string& path = {},
                     const JsonReadContext& context = {}) {
        json_detail::Reader reader{&value, &context, path.empty() ? std::string() : path + "."};
        return reader.Decode(value, out, path, problem);
    }


    /// Deepest nesting of arrays and objects a text may hold. The parser and every walk over a
    /// value recurse once a level, so a deeper text is refused before it is parsed.
    static constexpr int kMaxDepth = 256;

    /// True when `text` is valid UTF-8 as the writer sees it (no overlong forms, surrogates or
    /// code points past U+10FFFF): text it writes unchanged rather than repaired.
    static bool IsUtf8(std::string_view text);
    /// Compact text of any JSON value, with the same UTF-8 repair as ToJson.
    static std::string Dump(const JsonValue& value);
    /// Parses `text` as any JSON value; false with `problem` set (and `out` untouched) when it is
    /// not valid JSON or nests deeper than kMaxDepth. Logs nothing.
    [[nodiscard]] static bool Parse(std::string_view text, JsonValue& out, std::string& problem);
    /// Parses `text` as one JSON object; on failure logs a warning with the parser's position.
    [[nodiscard]] static bool ParseObject(std::string_view text, JsonValue& out);
};

}  // namespace platform
