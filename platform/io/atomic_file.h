#pragma once
// Replacing a whole file so that a crash or a full disk leaves either the old file or the new
// one, never a torn mix.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    /// Writes `text` to a temporary file beside `path` (unique to this process), flushes it to
    /// disk, renames it over `path` and flushes the folder. Creates the folder if needed. On
    /// failure the old file is kept, the temporary removed, and `error` (when given) says which
    /// step failed and why, in the system's words.
    [[nodiscard]] static bool Write(const std::string& path, std::string_view text, std::string* error = nullptr);
    /// Called with the path after each file is replaced, where the host keeps files in memory
    /// and copies them to lasting storage itself (the browser's IndexedDB); empty: nobody.
    static void SetOnReplaced(std::function<void(const std::string&)> hook);
};

}  // namespace platform
