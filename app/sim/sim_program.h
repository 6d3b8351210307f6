#pragma once
// The simulator in the steps main() takes, each an ExitStep.

#include <chrono>
#include <optional>
#include <ostream>

#include "app/common/exit_step.h"
#include "app/sim/sim_options.h"
#include "platform/audio/wav_writer.h"
#include "platform/host/headless_host.h"

namespace app {

class SimProgram {
public:
    ExitStep Parse(int argc, const char* const* argv);
    /// Before the run: a folder that cannot hold the saves would lose the whole run's.
    ExitStep CheckDataFolder() const;
    /// Where the run's output goes: the log off stdout for --print-config, the sound file
    /// opened, so a path that cannot be written costs nothing but the message.
    ExitStep PrepareOutputs();
    /// Runs what was asked for (bot rounds, the balance values or frames), reports it and gives
    /// the exit code.
    int Run();

private:
    void RunFrames();
    int PrintConfig();
    int Report();
    /// Closes --audio-out's file over all the run played and says so on `out`; `code` unless the
    /// file could not be finished.
    int CloseAudio(int code, std::ostream& out);

    const std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
    SimOptions _options;
    platform::WavWriter _wav;
    std::optional<platform::HeadlessHost> _host;
    // The moment the framework became ready, for the report.
    ExitStep _readyFrame;
    double _readyMs = 0;
};

}  // namespace app
