/*
 * Checks a name one '/'-separated segment at a time and rejects it at the first bad one.
 */
#include "platform/io/asset_name.h"

namespace platform {

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > 512 || name.front() == '/') return false;
    std::size_t start = 0;
    // The bound includes name.size() so that "a/" still yields its empty last segment and fails.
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

}  // namespace platform
