#include "platform/io/json.h"

#include <algorithm>

#include "platform/app/debug.h"

namespace platform {

namespace json_detail {

void Reader::Warn(const std::string& fieldPath, const std::string& problem) const {
    std::string line = ctx->where.empty() ? "Json: " : ctx->where + ": ";
    line += "field '" + fieldPath + "' " + problem + "; it keeps its value";
    Debug::LogWarning(line);
}

void WarnUnknownKeys(const JsonValue& object, const std::vector<std::string>& seen, const JsonReadContext& ctx) {
    for (const auto& [key, value] : object.items()) {
        if (ctx.reservedKeys.contains(key)) continue;
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        std::string line = ctx.where.empty() ? "Json: " : ctx.where + ": ";
        Debug::LogWarning(line + "key '" + key + "' names no field; ignored");
    }
}

}  // namespace json_detail

std::string Json::Dump(const JsonValue& value) {
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

bool Json::Parse(std::string_view text, JsonValue& out, std::string& problem) {
    try {
        out = JsonValue::parse(text.begin(), text.end());
        return true;
    } catch (const JsonValue::exception& e) {
        problem = e.what();
        return false;
    }
}

bool Json::ParseObject(std::string_view text, JsonValue& out) {
    try {
        JsonValue parsed = JsonValue::parse(text.begin(), text.end());
        if (!parsed.is_object()) {
            Debug::LogWarning(std::string("Json: expected an object, found ") + parsed.type_name() +
                              "; nothing was read");
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const JsonValue::exception& e) {
        Debug::LogWarning(std::string("Json: not valid JSON (") + e.what() + "); nothing was read");
        return false;
    }
}

}  // namespace platform
