#pragma once
// Replacing a whole file so that a crash or a full disk leaves either the old file or the new
// one, never a torn mix.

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
};

}  // namespace platform
