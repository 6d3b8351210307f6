#include "platform/io/writable_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

std::string WritablePath::FileProblem(const std::filesystem::path& file) {
    if (file.empty()) return std::strerror(ENOENT);
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    // Opening for append changes nothing in a file that is there.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (!existed) ::unlink(file.c_str());
    return {};
}

std::string WritablePath::FolderProblem(const std::filesystem::path& dir) {
    if (dir.empty()) return std::strerror(ENOENT);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(dir, ec)) return std::strerror(ENOTDIR);
    // Permissions alone do not tell (read-only mounts, ACLs): write a file and take it away.
    std::filesystem::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace platform
