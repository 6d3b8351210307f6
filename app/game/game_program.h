#pragma once
// The desktop program in the steps main() takes, each an ExitStep.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/common/exit_step.h"
#include "app/game/game_options.h"
#include "game/bot/bot_driver.h"
#include "platform/host/sdl_host.h"

namespace app {

class GameProgram {
public:
    ExitStep Parse(int argc, const char* const* argv);
    /// The screenshot's file and the saves folder, before the run: a bad one costs no played
    /// frames and says why.
    ExitStep CheckPaths() const;
    /// The scenes this run builds: the game's, or the showcase or UI demonstration.
    void RegisterContent() const;
    /// A recording starts from a new player's record in a fresh folder, so the simulator can
    /// replay it anywhere.
    void PrepareDataFolder();
    /// Opens the window and starts the engine; a probe ends here with its answer.
    ExitStep StartHost();
    /// Plays what was asked for, reports it and gives the exit code.
    int Run();

private:
    platform::SdlHost::Options HostOptions() const;
    /// Frames through the bot (or the recorder) and the scripted drags when there are any, else
    /// the host's own loop.
    int RunFrames(int n);
    int RunScreenshot();
    int RunBench();
    /// Writes the recording and removes the recording's folder.
    /// Writes the recording and ends the run: 0, or 1 when the recording or the start-up failed.
    int Finish();

    GameOptions _options;
    std::uint32_t _seed = 0;
    std::optional<std::filesystem::path> _recordData;
    std::optional<platform::SdlHost> _host;
    std::optional<Sources::BotDriver> _driver;
    /// Frames run so far, for the scripted drags.
    long long _frame = 0;
};

}  // namespace app
