/*
 * Runs the game without a window in one of three ways: a bot run, a print of the balance values,
 * or plain stepping for frames or seconds. PrepareOutputs must come before Run, because it hooks
 * the sound file into the options that Run hands to the host or the bot. Plain stepping ends in
 * Report, which quits the host, closes the sound file and picks the exit code.
 */
#include "app/sim/sim_program.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>
#include <span>
#include <string>

#include "app/common/data_folder.h"
#include "app/common/framework_startup.h"
#include "framework/core/game.h"
#include "game/scene/round_starter.h"
#include "game/scene/game_content.h"
#include "platform/app/debug.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"

namespace app {

ExitStep SimProgram::Parse(int argc, const char* const* argv) { return _options.Parse(argc, argv); }

ExitStep SimProgram::CheckDataFolder() const { return DataFolder::Check("axe-defence-sim", _options.host.dataDir); }

ExitStep SimProgram::PrepareOutputs() {
    if (_options.printConfig) {
        // The values alone on stdout, for a designer's pipe; every log line goes to stderr.
        platform::Debug::SetConsoleEnabled(false);
        // With the console off, this sink is what carries the log, warnings and errors included,
        // to stderr.
        platform::Debug::AddSink([](const platform::LogEntry& e) {
            const char* tag = e.channel == platform::LogChannel::Info ? "" : e.channel == platform::LogChannel::Warning ? "[warning] " : "[error] ";
            std::fprintf(stderr, "%s%s\n", tag, e.text.c_str());
        });
    }
    if (_options.audioOut) {
        // Opened before the run, so a file that cannot be written costs no simulated frames. It
        // takes the host's own audio rate.
        if (!_wav.Open(*_options.audioOut, platform::HeadlessHost::kAudioRate)) {
            std::cerr << "axe-defence-sim: --audio-out: " << _wav.error() << "\n";
            return 2;
        }
        // The tap captures `this`, so the program object must stay in place for as long as blocks
        // may arrive.
        _options.host.audioTap = [this](std::span<const float> block) { _wav.Write(block); };
    }
    return std::nullopt;
}

int SimProgram::Run() {
    // A reference, so that the seed drawn below is also the one the host gets.
    auto& options = _options.host;
    // Without --seed every run plays differently, as a player expects.
    if (!options.seed) options.seed = std::random_device{}();
    Sources::RegisterGameContent();
    if (_options.botCommand.Wanted()) {
        // A bot run keeps nothing unless asked: a fresh player every time makes runs repeat.
        const Sources::BotCommand::Context context{*options.seed, static_cast<float>(_options.dt),
                                                   _options.dataDirGiven ? options.dataDir : std::filesystem::path(),
                                                   std::max(1, Sources::RoundStarter::TakeRequest()), options.audioTap};
        // A start attack below 1 was raised to 1 in the context. The bot writes its results to
        // stdout, so the note about the sound file goes to stderr and stays out of them.
        return CloseAudio(_options.botCommand.Run(context, std::cout, std::cerr), std::cerr);
    }
    _host.emplace(options);
    _host->Start();
    if (_options.printConfig) return PrintConfig();
    RunFrames();
    return Report();
}

int SimProgram::PrintConfig() {
    _options.configRequest.frameSeconds = static_cast<float>(_options.dt);
    const std::string values = Sources::GameConfigReport::Run(_options.configRequest, *_host);
    std::cout << values;
    _host->Quit();
    // No values means the balance could not be reported, and the exit code says so.
    return values.empty() ? 1 : 0;
}

void SimProgram::RunFrames() {
    const float frameSeconds = static_cast<float>(_options.dt);
    // Stepped here frame by frame so the moment the framework becomes ready can be reported.
    auto step = [this](float seconds) {
        _host->Step(seconds);
        if (!_readyFrame && Quorvel::Game::State().Ready) {
            _readyFrame = platform::Time::frameCount();
            _readyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _started).count();
        }
    };
    // The last frame is cut to the time left: 1 second at a dt of 0.4 runs as about 0.4, 0.4 and
    // 0.2. The tolerance keeps a rounding remainder from costing one more frame.
    if (_options.seconds) {
        double left = *_options.seconds;
        while (left > 1e-9 && _host->isRunning() && !FrameworkStartup::Failed()) {
            const float frame = static_cast<float>(std::min<double>(frameSeconds, left));
            step(frame);
            // Takes off the float that was really stepped, not the double dt, so rounding does not
            // build up over a long run.
            left -= frame;
        }
    } else {
        // At the default dt, 600 frames are 10 seconds of game time.
        const long long n = _options.frames.value_or(600);
        for (long long i = 0; i < n && _host->isRunning() && !FrameworkStartup::Failed(); ++i) step(frameSeconds);
    }
}

// Passes `code` through, and turns only a 0 into 1 when closing fails, so an earlier failure keeps
// its own code. Does nothing without --audio-out.
int SimProgram::CloseAudio(int code, std::ostream& out) {
    if (!_options.audioOut) return code;
    if (!_wav.Close()) {
        std::cerr << "axe-defence-sim: --audio-out: " << _wav.error() << "\n";
        return code == 0 ? 1 : code;
    }
    out << "axe-defence-sim: " << _wav.frames() << " audio frames written to " << *_options.audioOut << "\n";
    return code;
}

// Frame count and time are read before the host quits. The sound file is closed after that, since
// the host's tap writes into it. When several things failed, the first check decides: sound file,
// then start-up, then saves.
int SimProgram::Report() {
    const int ran = platform::Time::frameCount();
    const float gameTime = platform::Time::time();
    _host->Quit();
    if (const int code = CloseAudio(0, std::cout); code != 0) return code;
    if (auto failed = FrameworkStartup::Check("axe-defence-sim")) return *failed;
    if (_readyFrame)
        std::cout << "axe-defence-sim: framework ready at frame " << *_readyFrame << ", " << _readyMs << " ms after start\n";
    // Asked after Quit, so a save that fails while quitting counts as well.
    if (platform::PlayerPrefs::LastSaveFailed()) {
        std::cerr << "axe-defence-sim: " << ran << " frames, " << gameTime
                  << " s of game time; the records were NOT saved (see the errors above)\n";
        return 1;
    }
    std::cout << "axe-defence-sim: " << ran << " frames, " << gameTime << " s of game time, quit cleanly\n";
    return 0;
}

}  // namespace app
