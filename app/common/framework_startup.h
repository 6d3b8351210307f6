#pragma once
// Whether the framework started: a start-up asset that is missing or broken leaves the game
// without its framework, which a program reports and ends on rather than calling a clean run.

#include <string_view>

#include "app/common/exit_step.h"

namespace app {

class FrameworkStartup {
public:
    /// True once the framework's start-up has failed.
    static bool Failed();
    /// Goes on while start-up has not failed; else says which asset and reference failed on
    /// stderr under the program's name and ends it with 1.
    static ExitStep Check(std::string_view program);
};

}  // namespace app
