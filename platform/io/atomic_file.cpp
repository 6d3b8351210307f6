#include "platform/io/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

namespace platform {
namespace {

std::function<void(const std::string&)>& Replaced() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    auto fail = [&](const char* step, int err) {
        if (error) *error = std::string(step) + ": " + std::strerror(err);
        return false;
    };
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open", errno);
    if (!WriteAll(fd, text)) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("write", err);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("fsync", err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("close", err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("rename", err);
    }
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (Replaced()) Replaced()(path);
    return true;
}

void AtomicFile::SetOnReplaced(std::function<void(const std::string&)> hook) { Replaced() = std::move(hook); }

}  // namespace platform
