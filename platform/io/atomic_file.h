#pragma once
// The one way the programs write a file: the whole file is replaced, so that a crash or a full
// disk leaves either the old file or the new one, never a torn mix, and whatever is in the file's
// place that is not a regular file (a FIFO, a device, a directory) is refused, never replaced.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    struct Options {
        /// Makes missing folders on the way (the program's own data folder); off for a path the
        /// user named, where a missing folder is a mistake to report.
        bool createFolders = true;
        /// Permissions of the new file, less the umask: the program's own files stay private; a
        /// picture or a recording the user asked for is made 0666 and so readable as any file.
        unsigned mode = 0600;
        /// Set when the file is in place but its folder could not be flushed (may be null).
        bool* folderNotFlushed = nullptr;
        /// Test seams: the write stops with EIO after this many bytes; the flush fails with EIO.
        std::optional<std::size_t> failWritesAfter;
        bool failSync = false;
    };

    /// Writes `text` to a temporary file beside `path` (unique to this process), flushes it to
    /// disk, renames it over `path` and flushes the folder. On failure the old file is kept, the
    /// temporary removed, and `error` (when given) says which step failed and why ("write:
    /// Input/output error"), or what stands in the file's place ("is a FIFO, not a regular file").
    [[nodiscard]] static bool Write(const std::string& path, std::string_view text, std::string* error = nullptr);
    [[nodiscard]] static bool Write(const std::string& path, std::string_view text, std::string* error, const Options& options);
    /// Called with the path after each file is replaced, where the host keeps files in memory
    /// and copies them to lasting storage itself (the browser's IndexedDB); empty: nobody.
    static void SetOnReplaced(std::function<void(const std::string&)> hook);

    /// Empty when `path` may be written: nothing there yet, or a regular file (or a link to one).
    /// Else why not: what is there instead, or why it cannot be examined.
    [[nodiscard]] static std::string TargetProblem(const std::filesystem::path& path);

    /// Removes from `dir` what writes of dead processes left behind: temporaries ("<file>.tmp-<pid>")
    /// and write probes (".write-check-<pid>"). A live process's own are kept: it may be writing
    /// them right now. Logs each removal.
    static void RemoveLeftovers(const std::filesystem::path& dir);
    /// The temporary name Write uses for `path` in this process.
    [[nodiscard]] static std::string TemporaryFor(const std::string& path);
    /// The probe name WritablePath uses in a folder, for this process.
    [[nodiscard]] static std::string ProbeName();
};

}  // namespace platform
