/*
 * Opens the path once and makes every check on that descriptor, so the file examined is the file
 * read even if the path is replaced meanwhile. The order is open, fstat, kind, size, then a read
 * loop into a local string, which is moved to the caller only at end of file. Each failing step
 * returns early with its reason in the problem text.
 */
#include "platform/io/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/io/file_kind.h"

namespace platform {

FileText::Result FileText::Read(const std::filesystem::path& path, FileCap cap, std::string& out, std::string& problem) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, because building the message may change errno before the result is chosen
        // from it.
        const int err = errno;
        problem = std::string("cannot be opened: ") + std::strerror(err);
        return err == ENOENT || err == ENOTDIR ? Result::Missing : Result::Failed;
    }
    // Closes the descriptor on every return below, and also when a string allocation throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot be examined: ") + std::strerror(errno);
        return Result::Failed;
    }
    if (std::string kind = FileKind::Problem(st.st_mode); !kind.empty()) {
        problem = std::move(kind);
        return Result::NotAFile;
    }
    auto tooLarge = [&](std::uintmax_t bytes, bool atLeast) {
        problem = "is " + std::string(atLeast ? "more than " : "") + std::to_string(bytes) + " bytes, above the cap of " +
                  std::to_string(cap.bytes) + " bytes for " + cap.what;
        return Result::TooLarge;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > cap.bytes) return tooLarge(static_cast<std::uintmax_t>(st.st_size), false);

    // The size is only a hint: the file may grow or shrink while it is read.
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            problem = std::string("cannot be read: ") + std::strerror(errno);
            return Result::Failed;
        }
        if (n == 0) break;
        // Tested before appending, so the text never outgrows the cap: with a cap of 100 and 90
        // bytes held, 10 more fit and 11 are refused.
        if (text.size() + static_cast<std::size_t>(n) > cap.bytes) return tooLarge(cap.bytes, true);
        text.append(buf, static_cast<std::size_t>(n));
    }
    out = std::move(text);
    return Result::Read;
}

}  // namespace platform
