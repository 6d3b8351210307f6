/*
 * Both loops move a pointer forward by what each call transferred and shrink the remaining size
 * until it is zero, so a size of zero succeeds without a system call.
 */
#include "platform/io/descriptor_io.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool DescriptorIo::WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A zero return sets no errno, and looping on it might never end.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool DescriptorIo::ReadExactly(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // Cleared so that a caller can tell early end of input from a failed read.
            errno = 0;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace platform
