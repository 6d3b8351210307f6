/*
 * Two independent passes over the bytes of a name: one accepts or refuses it segment by segment,
 * the other escapes it for a log line. Bytes of 0x80 and above pass through both unchanged, so
 * UTF-8 names stay readable.
 */
#include "platform/io/asset_name.h"

namespace platform {

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > 512 || name.front() == '/') return false;
    std::size_t start = 0;
    // `<=` lets a trailing '/' be caught: for "a/" the second round starts at 2, the size, and
    // finds an empty segment.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7f || c == '\\') return false;
        start = end + 1;
    }
    return true;
}

std::string PrintableAssetName(std::string_view name) {
    constexpr std::size_t kShown = 512;
    std::string out;
    for (std::size_t i = 0; i < name.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High digit first: byte 0x1f becomes \x1f.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (name.size() > kShown) out += "...";
    return out;
}

}  // namespace platform
