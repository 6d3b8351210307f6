#pragma once
// The three kinds of thing that can stand where a program expects a plain file, each with how to
// make one at a path and the reason every reader and writer gives for refusing it.

#include <filesystem>
#include <functional>
#include <vector>

namespace axetest {

struct SpecialFile {
    const char* kind;
    /// Makes one at `path` (a device as a link to one, so no test needs root); false on failure.
    std::function<bool(const std::filesystem::path&)> make;
    const char* reason;
};

/// A directory, a FIFO and a character device.
const std::vector<SpecialFile>& SpecialFiles();

}  // namespace axetest
