/*
 * Replaces a file as a whole: the text goes into a temporary beside the target, is flushed, and is
 * then renamed over it, so a failure before the rename leaves the old content in place. The folder
 * is flushed after the rename and a process-wide hook is told the path. Temporary names end in the
 * writer's pid, which lets the clean-up tell a dead process's leftovers from a write still under
 * way.
 */
#include "platform/io/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>

#include "platform/app/debug.h"
#include "platform/io/descriptor_io.h"
#include "platform/io/file_kind.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Held in a function so that it is constructed on first use, whatever the order of static
// initialisation.
std::function<void(const std::string&)>& Replaced() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::string_view kProbePrefix = ".write-check-";

// Writes all of `text` unless the test seam cuts it short; false with errno set on failure.
bool WriteAll(int fd, std::string_view text, std::optional<std::size_t> failAfter) {
    const std::size_t limit = failAfter ? std::min(*failAfter, text.size()) : text.size();
    if (!DescriptorIo::WriteAll(fd, text.data(), limit)) return false;
    // A limit equal to the size still fails: with 5 bytes of text, 5 writes them all and reports
    // EIO, while 6 succeeds.
    if (failAfter && *failAfter <= text.size()) {
        errno = EIO;
        return false;
    }
    return true;
}

// Signal 0 delivers nothing and only tests for existence. EPERM means the process lives under
// another user, so ESRCH alone counts as gone.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// The pid a leftover's name ends in, or 0 when the name is not one of ours.
pid_t LeftoverPid(std::string_view name) {
    std::string_view digits;
    if (name.starts_with(kProbePrefix)) {
        digits = name.substr(kProbePrefix.size());
    } else {
        // The last infix counts, since the target's own name may contain one: "a.tmp-b.tmp-412"
        // gives 412. A name with nothing before the infix is not ours.
        const std::size_t at = name.rfind(kTemporaryInfix);
        if (at == std::string_view::npos || at == 0) return 0;
        digits = name.substr(at + kTemporaryInfix.size());
    }
    pid_t pid = 0;
    auto [last, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The digits must fill the rest of the name, so "12x" is refused. Zero and negative numbers
    // are refused too, because kill would take them for process groups.
    if (err != std::errc() || last != digits.data() + digits.size() || pid <= 0) return 0;
    return pid;
}

}  // namespace

std::string AtomicFile::TemporaryFor(const std::string& path) { return path + std::string(kTemporaryInfix) + std::to_string(::getpid()); }

std::string AtomicFile::ProbeName() { return std::string(kProbePrefix) + std::to_string(::getpid()); }

std::string AtomicFile::TargetProblem(const fs::path& path) {
    struct stat st{};
    // An empty string means no objection, and a target that does not exist yet is fine. stat
    // follows links, so a link is judged by what it points to.
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? std::string() : std::string("cannot be examined: ") + std::strerror(errno);
    return FileKind::Problem(st.st_mode);
}

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string* error) { return Write(path, text, error, Options{}); }

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string* error, const Options& options) {
    const fs::path file(path);
    const std::string tmp = TemporaryFor(path);
    auto fail = [&](const char* step, int err) {
        if (error) *error = std::string(step) + ": " + std::strerror(err);
        return false;
    };
    // Cleared before the first possible return, so the caller never reads a stale value.
    if (options.folderNotFlushed) *options.folderNotFlushed = false;
    if (std::string problem = TargetProblem(file); !problem.empty()) {
        if (error) *error = std::move(problem);
        return false;
    }
    if (options.createFolders && file.has_parent_path()) {
        std::error_code ec;
        // The error is not looked at here: if the folder is still missing, the open below fails
        // and reports it.
        fs::create_directories(file.parent_path(), ec);
    }
    // The mask drops execute and set-id bits: 0755 becomes 0644, before the umask. O_TRUNC clears
    // what an earlier try under the same pid left.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, options.mode & 0666);
    if (fd < 0) return fail("open", errno);
    if (!WriteAll(fd, text, options.failWritesAfter)) {
        // Copied first, since close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("write", err);
    }
    // Must come before the rename, or a power cut could leave the new name on a file whose content
    // never reached the disk.
    if (options.failSync || ::fsync(fd) != 0) {
        const int err = options.failSync ? EIO : errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("fsync", err);
    }
    // Some file systems report a failed write only at close, and the target is still untouched
    // here.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("close", err);
    }
    // Looked at again just before the rename: something may have taken the file's place meanwhile.
    if (std::string problem = TargetProblem(file); !problem.empty()) {
        ::unlink(tmp.c_str());
        if (error) *error = std::move(problem);
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("rename", err);
    }
    // The rename is an entry in the folder, so the folder needs its own flush. The new content is
    // already in place by now, so a failure here only sets the flag and Write still returns true.
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = dfd >= 0 && ::fsync(dfd) == 0;
    if (dfd >= 0) ::close(dfd);
    if (!flushed && options.folderNotFlushed) *options.folderNotFlushed = true;
    if (Replaced()) Replaced()(path);
    return true;
}

void AtomicFile::SetOnReplaced(std::function<void(const std::string&)> hook) { Replaced() = std::move(hook); }

void AtomicFile::RemoveLeftovers(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = LeftoverPid(it->path().filename().string());
        // Our own pid may belong to a write in progress.
        if (pid == 0 || pid == ::getpid()) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || !ProcessIsGone(pid)) continue;
        std::error_code removeEc;
        // False when the file was already gone, so only a removal made here is logged.
        if (fs::remove(it->path(), removeEc))
            Debug::Log("Data folder: removed " + it->path().string() + ", left by a write that was cut off");
    }
}

}  // namespace platform
