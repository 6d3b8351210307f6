#pragma once
// Whole reads and writes on a file descriptor: the kernel may move fewer bytes than asked, or be
// interrupted by a signal, and every caller would otherwise loop for itself.

#include <cstddef>

namespace platform {

class DescriptorIo {
public:
    /// Writes all `size` bytes; false with errno set when it cannot (EIO for a write of nothing).
    [[nodiscard]] static bool WriteAll(int fd, const void* data, std::size_t size);
    /// Reads exactly `size` bytes; false at an error, or at the end before them (errno 0 then).
    [[nodiscard]] static bool ReadExactly(int fd, void* data, std::size_t size);
};

}  // namespace platform
