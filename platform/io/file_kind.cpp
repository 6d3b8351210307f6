/*
 * Tests the file type bits of a stat mode in turn and words a refusal as a phrase that can follow
 * a path.
 */
#include "platform/io/file_kind.h"

#include <sys/stat.h>

namespace platform {

std::string FileKind::Problem(mode_t mode) {
    const char* kind = nullptr;
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) kind = "a directory";
    else if (S_ISFIFO(mode)) kind = "a FIFO";
    else if (S_ISCHR(mode)) kind = "a character device";
    else if (S_ISBLK(mode)) kind = "a block device";
    else if (S_ISSOCK(mode)) kind = "a socket";
    else kind = "a special file";
    // Reached only with kind set, since the last branch catches the remaining types.
    return std::string("is ") + kind + ", not a regular file";
}

}  // namespace platform
