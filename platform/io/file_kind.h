#pragma once
// What a path is when it is not the plain file a program expects: the one wording every reader
// and writer of files uses to refuse it.

#include <sys/types.h>

#include <string>

namespace platform {

class FileKind {
public:
    /// Empty for a regular file; else the reason it is refused ("is a FIFO, not a regular file").
    static std::string Problem(mode_t mode);
};

}  // namespace platform
