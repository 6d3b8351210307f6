#include "app/game/game_program.h"

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/common/data_folder.h"
#include "app/common/framework_startup.h"
#include "app/game/frame_time_report.h"
#include "app/game/scripted_drag.h"
#include "framework/ads/data_ads.h"
#include "game/scene/round_starter.h"
#include "game/scene/game_content.h"
#include "game/scene/showcase.h"
#include "game/scene/ui_demo.h"
#include "platform/core/time.h"
#include "platform/io/writable_path.h"

namespace app {

ExitStep GameProgram::Parse(int argc, const char* const* argv) {
    if (auto exitCode = _options.Parse(argc, argv)) return exitCode;
    // Pictures and measurements repeat themselves; every game plays differently.
    _seed = _options.Repeatable() ? 1 : std::random_device{}();
    return std::nullopt;
}

ExitStep GameProgram::CheckPaths() const {
    // A picture or a recording that could not be written would cost the whole run.
    for (const auto& [option, file] : {std::pair{"--screenshot", &_options.screenshot}, std::pair{"--record", &_options.record}}) {
        if (!*file) continue;
        if (const std::string why = platform::WritablePath::FileProblem(**file); !why.empty()) {
            std::cerr << "axe-defence: " << option << ": " << (*file)->string() << ": " << why << "\n";
            return 2;
        }
    }
    if (_options.probe) return std::nullopt;
    return DataFolder::Check("axe-defence", _options.dataDir);
}

void GameProgram::RegisterContent() const {
    // The showcase and the frame-time scene run on the engine alone: the framework's start-up
    // would load the game scene over them. The UI demonstration runs behind the framework's real
    // start-up, in place of its start scene.
    if (_options.showcase || _options.benchFrames) {
        Sources::RegisterShowcase();
    } else if (_options.uiDemo) {
        Sources::RegisterGameContent();
        Sources::RegisterUiDemo("Game");
    } else {
        Sources::RegisterGameContent();
    }
}

void GameProgram::PrepareDataFolder() {
    if (!_options.record) return;
    _recordData = std::filesystem::temp_directory_path() / ("axe-defence-record-" + std::to_string(_seed));
    std::filesystem::remove_all(*_recordData);
}

platform::SdlHost::Options GameProgram::HostOptions() const {
    platform::SdlHost::Options options;
    options.dataDir = _recordData ? *_recordData : _options.dataDir;
    if (_options.width) options.width = *_options.width;
    if (_options.height) options.height = *_options.height;
    if (_options.multisample) options.multisample = *_options.multisample;
    options.edgeFilter = _options.edgeFilter;
    if (_options.showcase || _options.benchFrames) options.firstScene = _options.benchFrames ? "ShowcaseBench" : "Showcase";
    if (_options.probe) {
        options.visible = false;
        options.sound = false;
    }
    // A window the player opens takes the largest portrait size the screen has room for.
    const bool sizeGiven = _options.width || _options.height;
    options.fitDisplay = !sizeGiven && !_options.Repeatable() && !_options.probe;
    if (_options.Repeatable()) options.fixedFrameSeconds = 1.0f / 60.0f;
    options.seed = _seed;
    if (_options.benchFrames) {
        options.vsync = false;
        options.measure = true;
    }
    return options;
}

ExitStep GameProgram::StartHost() {
    _host.emplace(HostOptions());
    if (!_host->Open()) {
        std::cerr << "axe-defence: no game window can be opened here\n";
        return 1;
    }
    if (_options.probe) {
        // SDL falls back to a window nobody sees when there is no display; that is no game window
        // unless it was asked for.
        const std::string driver = _host->videoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
        return invisible && !(asked && driver == asked) ? 1 : 0;
    }

    // A bot's or a recorded round plays without ads, as the simulator replays it.
    const bool driven = _options.bot || _options.record;
    if (driven && !Quorvel::Ads::DataAds::NetworksOverride())
        Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{});
    _host->Start();
    if (driven) {
        const int requested = Sources::RoundStarter::TakeRequest();
        if (requested > 0) Sources::RoundStarter::Request(requested);
        _driver.emplace(Sources::BotDriver::Options{_options.bot, _options.botSkill, _seed, _options.record, _host->drawableWidth(),
                                                    _host->drawableHeight(), requested});
    }
    return std::nullopt;
}

int GameProgram::Run() {
    if (_options.screenshot) return RunScreenshot();
    if (_options.benchFrames) return RunBench();
    RunFrames(_options.frames ? static_cast<int>(*_options.frames) : -1);
    return Finish();
}

int GameProgram::RunFrames(int n) {
    int ran = 0;
    // A framework that did not start leaves an empty window: the run ends there.
    for (; (n < 0 || ran < n) && !FrameworkStartup::Failed(); ++ran, ++_frame) {
        if (_driver) _driver->BeforeFrame();
        for (const ScriptedDrag& d : _options.drags) d.Post(_frame, static_cast<float>(_host->drawableHeight()));
        const bool alive = _host->Frame();
        if (_driver) _driver->AfterFrame(platform::Time::unscaledDeltaTime());
        if (!alive) break;
    }
    return ran;
}

int GameProgram::RunScreenshot() {
    const int n = static_cast<int>(_options.frames.value_or(1));
    const int ran = RunFrames(n - 1);
    if (auto failed = FrameworkStartup::Check("axe-defence")) return *failed;
    if (ran != n - 1) {
        std::cerr << "axe-defence: the game quit before frame " << n << "\n";
        return 1;
    }
    _host->CaptureNextFrame();
    if (!_host->Frame() || !_host->SaveCapture(*_options.screenshot)) return 1;
    _host->Quit();
    if (const int finished = Finish(); finished != 0) return finished;
    std::cout << "axe-defence: wrote frame " << n << " (" << _host->drawableWidth() << "x" << _host->drawableHeight() << ") to "
              << _options.screenshot->string() << "\n";
    return 0;
}

int GameProgram::RunBench() {
    const int warmup = 10;
    _host->Run(warmup);
    const int ran = _host->Run(static_cast<int>(*_options.benchFrames));
    _host->Quit();
    FrameTimeReport::Print(*_host, ran, warmup);
    return 0;
}

int GameProgram::Finish() {
    std::string error;
    const bool recorded = !_driver || _driver->Finish(error);
    if (!recorded) std::cerr << "axe-defence: --record: " << error << "\n";
    if (_recordData) std::filesystem::remove_all(*_recordData);
    if (auto failed = FrameworkStartup::Check("axe-defence")) return *failed;
    return recorded ? 0 : 1;
}

}  // namespace app
