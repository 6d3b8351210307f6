/*
 * Reads the start-up error the framework keeps in its game state: text there is the sign of
 * failure, which becomes a message and exit code 1.
 */
#include "app/common/framework_startup.h"

#include <iostream>

#include "framework/core/game.h"

namespace app {

bool FrameworkStartup::Failed() { return !Quorvel::Game::State().StartupError.empty(); }

ExitStep FrameworkStartup::Check(std::string_view program) {
    if (!Failed()) return std::nullopt;
    std::cerr << program << ": the framework did not start: " << Quorvel::Game::State().StartupError << "\n";
    return 1;
}

}  // namespace app
