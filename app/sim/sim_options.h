#pragma once
// What the simulator was asked for on its command line.

#include <optional>
#include <string>

#include "app/common/exit_step.h"
#include "game/bot/bot_command.h"
#include "game/config/game_config_report.h"
#include "platform/host/headless_host.h"

namespace app {

struct SimOptions {
    std::optional<long long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    /// dataDir starts as the platform's folder; a silent sound card plays each frame's sound.
    platform::HeadlessHost::Options host;
    bool dataDirGiven = false;
    bool printConfig = false;
    std::optional<std::string> audioOut;
    Sources::GameConfigReport::Request configRequest;
    Sources::BotCommand botCommand;

    /// Reads argv into these options; ends the program with 0 after --help, 2 for an option or
    /// combination it refuses.
    ExitStep Parse(int argc, const char* const* argv);
};

}  // namespace app
