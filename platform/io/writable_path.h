#pragma once
// Checks a program makes before its run starts, so a path it cannot write fails at once, with
// the reason, instead of after the run has been played.

#include <filesystem>
#include <string>

namespace platform {

class WritablePath {
public:
    /// Empty when `file` can be created or replaced by AtomicFile; else the reason: what is in
    /// its place when that is not a regular file ("is a FIFO, not a regular file"), or the OS's
    /// ("No such file or directory" for a missing folder, which is never made). Leaves nothing
    /// behind and never opens what is there.
    static std::string FileProblem(const std::filesystem::path& file);
    /// Empty when `dir` is a folder a file can be written in (made, with its parents, when
    /// missing); else the OS's reason ("Not a directory", "Permission denied", ...). Its probe
    /// file is named by AtomicFile::ProbeName, so one left by a killed run is cleaned like a
    /// temporary.
    static std::string FolderProblem(const std::filesystem::path& dir);
};

}  // namespace platform
