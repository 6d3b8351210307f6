/*
 * Builds the simulator's command line, whose handlers fill SimOptions, the nested options of the
 * headless host, the balance report's request and the bot's command. The log level, ad network and
 * start attack go to state outside the struct instead, as soon as their handlers run. SimProgram
 * reads the rest after parsing.
 */
#include "app/sim/sim_options.h"

#include <iostream>
#include <limits>

#include "app/common/shared_options.h"
#include "framework/core/game.h"
#include "framework/core/log_level.h"
#include "game/config/game_config_loader.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"

namespace app {
namespace {

// Makes a handler that writes to `into` only when the address passes the check, so a refused one
// leaves the old value. It holds a reference, so `into` must outlive the parsing.
platform::CommandLine::Handler HttpAddress(std::string& into) {
    return [&into](const std::string& v) {
        if (!Sources::GameConfigLoader::IsHttpAddress(v)) return std::string("needs an http or https address");
        into = v;
        return std::string();
    };
}

}  // namespace

ExitStep SimOptions::Parse(int argc, const char* const* argv) {
    // The default goes in before parsing, so the path alone cannot tell whether the user chose it.
    host.dataDir = platform::Application::persistentDataPath();
    host.audioDevice = true;

    platform::CommandLine cl("axe-defence-sim", "Axe Defence without a window: the game run headless for frames or seconds");
    cl.AddWholeNumber("frames", "N", "run N frames (default 600)", 0, std::numeric_limits<long long>::max(),
                      [this](long long n) { frames = n; });
    cl.AddSeconds("seconds", "run until S seconds have passed", 0, true, std::numeric_limits<double>::infinity(),
                  [this](double s) { seconds = s; });
    // Frames step by this as a float: a tiny double becomes 0 or a denormal there, or rounds to
    // nothing against the time left, and a run of --seconds would never end.
    cl.AddSeconds("dt", "seconds per frame (default 1/60)", 1e-6, true, 1, [this](double s) { dt = s; });
    // `dataDirGiven` records that choice: a bot run uses the folder only when it was named, while
    // other runs use it either way.
    SharedOptions::AddDataDir(cl, host.dataDir, &dataDirGiven);
    // The range is that of 32 bits, so the cast keeps every accepted seed as it is. Left out, the
    // seed stays unset and SimProgram::Run draws one.
    cl.AddWholeNumber("seed", "N", "seed of the random stream", 0, 0xFFFFFFFFll,
                      [this](long long n) { host.seed = static_cast<std::uint32_t>(n); });
    cl.Add("spreadsheet-url", "URL", "sheet to load the balance values from (with --print-config)", HttpAddress(configRequest.spreadsheetUrl));
    cl.Add("service-base", "URL", "spreadsheet service address the sheet is exported from", HttpAddress(configRequest.serviceBase));
    SharedOptions::AddStartAttack(cl);
    cl.AddFlag("print-config", "load the balance values and print them, one a line", [this] { printConfig = true; });
    cl.AddFileName("audio-out", "FILE", "write everything the mixer played to FILE (16-bit stereo WAV)",
                   [this](const std::string& v) { audioOut = v; });
    SharedOptions::AddAdsNetwork(cl);
    cl.Add("log-level", "LEVEL", "framework log level for this run: error, warning, info, debug or verbose",
           [](const std::string& v) {
               // An unknown name gives no level and is refused before the override is touched.
               auto level = Quorvel::ParseLogLevel(v);
               if (!level) return std::string("needs error, warning, info, debug or verbose");
               Quorvel::Game::SetLogLevelOverride(*level);
               return std::string();
           });
    botCommand.AddOptions(cl);

    if (auto exitCode = cl.ParseOrExitCode(argc, argv)) return exitCode;
    // Both stay unset unless given; the default of 600 frames is applied later, in RunFrames.
    // Because presence is tested and not the value, --frames 0 with --seconds is refused too.
    if (frames && seconds) {
        std::cerr << "axe-defence-sim: give --frames or --seconds, not both\n";
        cl.PrintUsage(std::cerr);
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
