// axe-defence-sim: the game without a window, for a set number of frames or seconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <random>
#include <vector>

#include "framework/ads/data_ads.h"
#include "framework/core/game.h"
#include "game/bot/bot_command.h"
#include "framework/core/log_level.h"
#include "game/config/game_config_loader.h"
#include "game/config/game_config_report.h"
#include "game/round/round_starter.h"
#include "game/scene/game_content.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/app/debug.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/time.h"
#include "platform/host/headless_host.h"
#include "platform/io/writable_path.h"
#include "platform/io/player_prefs.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::optional<long long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    platform::HeadlessHost::Options options;
    options.dataDir = platform::Application::persistentDataPath();
    options.audioDevice = true;
    bool printConfig = false;
    std::optional<std::string> audioOut;
    Sources::GameConfigReport::Request configRequest;
    Sources::BotCommand botCommand;
    bool dataDirGiven = false;

    platform::CommandLine cl("axe-defence-sim", "Axe Defence without a window: the game run headless for frames or seconds");
    cl.AddWholeNumber("frames", "N", "run N frames (default 600)", 0, std::numeric_limits<long long>::max(),
                      [&](long long n) { frames = n; });
    cl.AddSeconds("seconds", "run until S seconds have passed", 0, true, std::numeric_limits<double>::infinity(),
                  [&](double s) { seconds = s; });
    // Frames step by this as a float: a tiny double becomes 0 or a denormal there, or rounds to
    // nothing against the time left, and a run of --seconds would never end.
    cl.AddSeconds("dt", "seconds per frame (default 1/60)", 1e-6, true, 1, [&](double s) { dt = s; });
    cl.Add("data-dir", "DIR", "folder for saved preferences", [&](const std::string& v) {
        if (v.empty()) return std::string("needs a folder");
        options.dataDir = v;
        dataDirGiven = true;
        return std::string();
    });
    cl.AddWholeNumber("seed", "N", "seed of the random stream", 0, 0xFFFFFFFFll,
                      [&](long long n) { options.seed = static_cast<std::uint32_t>(n); });
    cl.Add("spreadsheet-url", "URL", "sheet to load the balance values from (with --print-config)", [&](const std::string& v) {
        if (!Sources::GameConfigLoader::IsHttpAddress(v)) return std::string("needs an http or https address");
        configRequest.spreadsheetUrl = v;
        return std::string();
    });
    cl.Add("service-base", "URL", "spreadsheet service address the sheet is exported from", [&](const std::string& v) {
        if (!Sources::GameConfigLoader::IsHttpAddress(v)) return std::string("needs an http or https address");
        configRequest.serviceBase = v;
        return std::string();
    });
    cl.Add("start-attack", "N", "start a round at once at attack N, as if played up to there", [&](const std::string& v) {
        long long n;
        if (!platform::CommandLine::ParseInt(v, n) || n < 1 || n > 10000) return std::string("needs a whole number from 1 to 10000");
        Sources::RoundStarter::Request(static_cast<int>(n));
        return std::string();
    });
    cl.Add("print-config", "", "load the balance values and print them, one a line", [&](const std::string&) {
        printConfig = true;
        return std::string();
    });
    cl.Add("audio-out", "FILE", "write everything the mixer played to FILE (16-bit stereo WAV)", [&](const std::string& v) {
        if (v.empty()) return std::string("needs a file name");
        audioOut = v;
        return std::string();
    });
    cl.Add("ads-network", "NAME", "ad network asset to use: AdsNetworkDummy (drawn test ads, the default) or VexaAdsNetwork (the video-ads stand-in)",
           [&](const std::string& v) {
               if (v.empty()) return std::string("needs the name of an ad network asset");
               Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{v});
               return std::string();
           });
    cl.Add("log-level", "LEVEL", "framework log level for this run: error, warning, info, debug or verbose",
           [&](const std::string& v) {
               auto level = Quorvel::ParseLogLevel(v);
               if (!level) return std::string("needs error, warning, info, debug or verbose");
               Quorvel::Game::SetLogLevelOverride(*level);
               return std::string();
           });

    botCommand.AddOptions(cl);

    if (auto exitCode = cl.ParseOrExitCode(argc, argv)) return *exitCode;
    if (frames && seconds) {
        std::cerr << "axe-defence-sim: give --frames or --seconds, not both\n";
        cl.PrintUsage(std::cerr);
        return 2;
    }
    // Checked before the run: a folder that cannot hold the saves would lose the whole run's.
    if (!options.dataDir.empty()) {
        if (const std::string why = platform::WritablePath::FolderProblem(options.dataDir); !why.empty()) {
            std::cerr << "axe-defence-sim: cannot keep saved preferences in '" << options.dataDir.string() << "': " << why << "\n";
            return 2;
        }
    }

    if (printConfig) {
        // The values alone on stdout, for a designer's pipe; every log line goes to stderr.
        platform::Debug::SetConsoleEnabled(false);
        platform::Debug::AddSink([](const platform::LogEntry& e) {
            const char* tag = e.channel == platform::LogChannel::Info ? "" : e.channel == platform::LogChannel::Warning ? "[warning] " : "[error] ";
            std::fprintf(stderr, "%s%s\n", tag, e.text.c_str());
        });
    }
    // Opened before the run, so a path that cannot be written costs nothing but the message.
    platform::WavWriter wav;
    if (audioOut) {
        if (!wav.Open(*audioOut, platform::HeadlessHost::kAudioRate)) {
            std::cerr << "axe-defence-sim: --audio-out: " << wav.error() << "\n";
            return 2;
        }
        options.audioTap = [&wav](std::span<const float> block) { wav.Write(block); };
    }
    // Without --seed every run plays differently, as a player expects.
    if (!options.seed) options.seed = std::random_device{}();
    Sources::RegisterGameContent();
    if (botCommand.Wanted()) {
        // A bot run keeps nothing unless asked: a fresh player every time makes runs repeat.
        const Sources::BotCommand::Context context{*options.seed, static_cast<float>(dt), dataDirGiven ? options.dataDir : std::filesystem::path(),
                                                   std::max(1, Sources::RoundStarter::TakeRequest()), options.audioTap};
        const int code = botCommand.Run(context, std::cout, std::cerr);
        if (!audioOut) return code;
        // The bot's rounds are the whole run: the file is closed over all they played.
        if (!wav.Close()) {
            std::cerr << "axe-defence-sim: --audio-out: " << wav.error() << "\n";
            return code == 0 ? 1 : code;
        }
        std::cerr << "axe-defence-sim: " << wav.frames() << " audio frames written to " << *audioOut << "\n";
        return code;
    }
    platform::HeadlessHost host(options);
    host.Start();
    if (printConfig) {
        configRequest.frameSeconds = static_cast<float>(dt);
        const std::string values = Sources::GameConfigReport::Run(configRequest, host);
        std::cout << values;
        host.Quit();
        return values.empty() ? 1 : 0;
    }
    const float frameSeconds = static_cast<float>(dt);
    // Stepped here frame by frame so the moment the framework becomes ready can be reported.
    std::optional<int> readyFrame;
    double readyMs = 0;
    auto step = [&](float seconds_) {
        host.Step(seconds_);
        if (!readyFrame && Quorvel::Game::State().Ready) {
            readyFrame = platform::Time::frameCount();
            readyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        }
    };
    if (seconds) {
        double left = *seconds;
        while (left > 1e-9 && host.isRunning()) {
            const float frame = static_cast<float>(std::min<double>(frameSeconds, left));
            step(frame);
            left -= frame;
        }
    } else {
        const long long n = frames.value_or(600);
        for (long long i = 0; i < n && host.isRunning(); ++i) step(frameSeconds);
    }
    const int ran = platform::Time::frameCount();
    const float gameTime = platform::Time::time();
    host.Quit();
    if (audioOut) {
        if (!wav.Close()) {
            std::cerr << "axe-defence-sim: --audio-out: " << wav.error() << "\n";
            return 1;
        }
        std::cout << "axe-defence-sim: " << wav.frames() << " audio frames written to " << *audioOut << "\n";
    }
    if (readyFrame)
        std::cout << "axe-defence-sim: framework ready at frame " << *readyFrame << ", " << readyMs << " ms after start\n";
    if (platform::PlayerPrefs::LastSaveFailed()) {
        std::cerr << "axe-defence-sim: " << ran << " frames, " << gameTime
                  << " s of game time; the records were NOT saved (see the errors above)\n";
        return 1;
    }
    std::cout << "axe-defence-sim: " << ran << " frames, " << gameTime << " s of game time, quit cleanly\n";
    return 0;
}
