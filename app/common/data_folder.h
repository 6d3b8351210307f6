#pragma once
// The folder a run keeps its saves in, checked before the run: one that cannot hold them would
// lose everything the run saves, and a bad one should cost no played frames.

#include <filesystem>
#include <string_view>

#include "app/common/exit_step.h"

namespace app {

class DataFolder {
public:
    /// Goes on when `dir` is empty (no saves) or can hold files; else says why on stderr under
    /// the program's name and ends it with 2.
    static ExitStep Check(std::string_view program, const std::filesystem::path& dir);
};

}  // namespace app
