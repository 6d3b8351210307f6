/*
 * Holds the parts of the JSON layer that need no templates: warnings, the UTF-8 check, dumping and
 * parsing. ParseObject goes through Parse, which measures nesting with a flat scan before the
 * recursive parser sees the text. Parse hands a failure back as text, while ParseObject logs it
 * and passes a value out only once it is known to be an object.
 */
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

bool Json::IsUtf8(std::string_view text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte fixes the length and the range of the first continuation byte.
        std::size_t len = 0;
        // The narrowed bounds shut out bad code points: after E0 or F0 a lower byte would be an
        // overlong form, after ED a higher one a surrogate (ED A0 80 would be U+D800), and after
        // F4 one past U+10FFFF. C0 and C1 could only begin overlong forms, so they match no
        // branch.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) len = 3, lo = 0xA0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) len = 3;
        else if (c == 0xED) len = 3, hi = 0x9F;
        else if (c == 0xF0) len = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) len = 4, hi = 0x8F;
        else return false;
        // A sequence cut off by the end of the text is invalid; this also keeps the reads below in
        // bounds.
        if (n - i < len) return false;
        const auto first = static_cast<unsigned char>(text[i + 1]);
        if (first < lo || first > hi) return false;
        for (std::size_t k = 2; k < len; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF) return false;
        }
        i += len;
    }
    return true;
}

std::string Json::Dump(const JsonValue& value) {
    // An indent of -1 gives one line, and the replace handler stands in for the default one, which
    // throws on invalid UTF-8.
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

namespace {

// The byte offset where nesting first goes past `limit`, or npos. Exact for valid JSON; for text
// that is not, the parser stops at the first fault, and up to there the count is exact too.
size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string
                // and brackets after it stay uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, the text [[[ returns 2, the offset of the third bracket.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool Json::Parse(std::string_view text, JsonValue& out, std::string& problem) {
    if (const size_t at = TooDeepAt(text, kMaxDepth); at != std::string_view::npos) {
        problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels (at byte " + std::to_string(at) + ")";
        return false;
    }
    try {
        // A throw from parse comes before the assignment, so the old value survives.
        out = JsonValue::parse(text.begin(), text.end());
        return true;
    } catch (const JsonValue::exception& e) {
        problem = e.what();
        return false;
    }
}

bool Json::ParseObject(std::string_view text, JsonValue& out) {
    JsonValue parsed;
    std::string problem;
    if (!Parse(text, parsed, problem)) {
        Debug::LogWarning("Json: not valid JSON (" + problem + "); nothing was read");
        return false;
    }
    if (!parsed.is_object()) {
        Debug::LogWarning(std::string("Json: expected an object, found ") + parsed.type_name() + "; nothing was read");
        return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace platform
