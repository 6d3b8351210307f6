#pragma once
// Checks a program makes before its run starts, so a path it cannot write fails at once, with
// the operating system's reason, instead of after the run has been played.

#include <filesystem>
#include <string>

namespace platform {

class WritablePath {
public:
    /// Empty when `file` can be created or replaced; else the OS's reason ("No such file or
    /// directory", "Is a directory", ...). Leaves nothing behind: a file it had to create to find
    /// out is removed again.
    static std::string FileProblem(const std::filesystem::path& file);
    /// Empty when `dir` is a folder a file can be written in (made, with its parents, when
    /// missing); else the OS's reason ("Not a directory", "Permission denied", ...).
    static std::string FolderProblem(const std::filesystem::path& dir);
};

}  // namespace platform
