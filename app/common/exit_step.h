#pragma once
// A step of a program's main(): the exit code when the program ends there (0 done, 1 failed, 2
// input it refuses, said on stderr), nothing when it goes on.

#include <optional>

namespace app {

using ExitStep = std::optional<int>;

}  // namespace app
