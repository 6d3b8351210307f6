#pragma once
// The one way files from a user's or a data folder are read: regular files only, opened without
// blocking (a FIFO in the file's place cannot stall the program), and never past a named cap, so
// one huge or odd file cannot fill memory.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

/// A size limit with what it is for, so the message says which limit a file broke.
struct FileCap {
    std::size_t bytes;
    /// "a preferences file", "a replay": read as "the cap of N bytes for <what>".
    const char* what;
};

class FileText {
public:
    enum class Result { Read, Missing, NotAFile, TooLarge, Failed };

    /// The whole of `path` into `out`. Anything but Read leaves `out` untouched and says why in
    /// `problem`: missing, not a regular file (what it is instead), unreadable, or larger than
    /// the cap (checked before a byte is read, and again while reading a file that grows).
    [[nodiscard]] static Result Read(const std::filesystem::path& path, FileCap cap, std::string& out, std::string& problem);
};

}  // namespace platform
