#pragma once
// Files read whole into memory, never past a cap, so one huge or odd file cannot fill memory.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

class FileText {
public:
    /// The whole of `path` into `out`. False, with `problem` set and `out` untouched, when it is
    /// missing, a directory or other non-file, unreadable, or longer than `maxBytes` (the problem
    /// then names the cap).
    [[nodiscard]] static bool Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out, std::string& problem);
};

}  // namespace platform
