#include "platform/io/writable_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/io/atomic_file.h"

namespace platform {
namespace {

// Permissions alone do not tell (read-only mounts, ACLs): write a file and take it away.
std::string ProbeFolder(const std::filesystem::path& dir) {
    const std::filesystem::path probe = dir / AtomicFile::ProbeName();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace

std::string WritablePath::FileProblem(const std::filesystem::path& file) {
    if (file.empty()) return std::strerror(ENOENT);
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) return std::strerror(ENOENT);
    if (!std::filesystem::is_directory(dir, ec)) return std::strerror(ENOTDIR);
    if (std::string problem = AtomicFile::TargetProblem(file); !problem.empty()) return problem;
    // The file is replaced by a rename in its folder, so the folder is what must take a new file.
    return ProbeFolder(dir);
}

std::string WritablePath::FolderProblem(const std::filesystem::path& dir) {
    if (dir.empty()) return std::strerror(ENOENT);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(dir, ec)) return std::strerror(ENOTDIR);
    return ProbeFolder(dir);
}

}  // namespace platform
