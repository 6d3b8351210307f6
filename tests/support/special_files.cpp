/*
 * Builds the table of non-regular files once, on the first call, and hands out the same list by
 * reference afterwards.
 */
#include "tests/support/special_files.h"

#include <sys/stat.h>

namespace axetest {

const std::vector<SpecialFile>& SpecialFiles() {
    namespace fs = std::filesystem;
    static const std::vector<SpecialFile> kinds = {
        {"a directory", [](const fs::path& p) { return fs::create_directories(p / "inside"); }, "is a directory, not a regular file"},
        {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "is a FIFO, not a regular file"},
        {"a device",
         [](const fs::path& p) {
             // With an error code the failed link comes back as false instead of an exception.
             std::error_code ec;
             fs::create_symlink("/dev/zero", p, ec);
             return !ec;
         },
         "is a character device, not a regular file"},
    };
    return kinds;
}

}  // namespace axetest
