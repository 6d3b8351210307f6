/*
 * Opens the file once and does everything else on that descriptor: fstat rules out directories and
 * other non-files, then a loop reads until end of file. The cap is checked twice, against the
 * reported size and against the bytes gathered, and the caller's string is assigned only at the
 * end.
 */
#include "platform/io/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {

bool FileText::Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    // Closes the descriptor on every return below; the messages are built from errno before it
    // runs.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot be examined: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        problem = "is a directory, not a file";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
        return false;
    }
    auto tooLarge = [&](std::size_t bytes, bool atLeast) {
        problem = "is " + std::string(atLeast ? "more than " : "") + std::to_string(bytes) + " bytes, above the cap of " +
                  std::to_string(maxBytes) + " bytes";
        return false;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge(static_cast<std::size_t>(st.st_size), false);

    // The size is only a hint: the file may grow or shrink while it is read.
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            problem = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        // Checked before appending, so text never exceeds the cap: with maxBytes 100, exactly 100
        // bytes pass, and a 101st that appeared after fstat is refused as "more than 100 bytes".
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge(maxBytes, true);
        text.append(buf, static_cast<std::size_t>(n));
    }
    out = std::move(text);
    return true;
}

}  // namespace platform
