// axe-defence: the desktop game in a window (SDL2 + OpenGL ES 3).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/bot/bot_driver.h"
#include "framework/ads/data_ads.h"
#include "game/round/round_starter.h"
#include "game/scene/game_content.h"
#include "game/scene/showcase.h"
#include "game/scene/ui_demo.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/core/time.h"
#include "platform/host/sdl_host.h"
#include "platform/input/input.h"
#include "platform/io/writable_path.h"

namespace {

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * double(values.size() - 1) + 0.5));
    return values[i];
}

// One scripted drag: pressed on `start` (0: after the one before), a point a frame.
struct ScriptedDrag {
    long long start = 0;
    std::vector<glm::vec2> points;
};

// "[@FRAME] X,Y X,Y ...": window pixels from the top-left, as a screenshot is read.
std::string ParseDrag(const std::string& v, ScriptedDrag& out) {
    out = {};
    std::size_t at = 0;
    while (at < v.size()) {
        const std::size_t end = std::min(v.find(' ', at), v.size());
        const std::string point = v.substr(at, end - at);
        at = end + 1;
        if (point.empty()) continue;
        if (point[0] == '@' && out.points.empty() && out.start == 0) {
            long long frame = 0;
            if (!platform::CommandLine::ParseInt(point.substr(1), frame) || frame < 1) return "needs @FRAME as a whole number from 1";
            out.start = frame;
            continue;
        }
        const std::size_t comma = point.find(',');
        double x = 0, y = 0;
        if (comma == std::string::npos || !platform::CommandLine::ParseFloat(point.substr(0, comma), x) ||
            !platform::CommandLine::ParseFloat(point.substr(comma + 1), y))
            return "needs points as X,Y separated by spaces";
        out.points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    if (out.points.size() < 2) return "needs at least two points";
    return {};
}

// A scripted drag's input before frame `frame` (from 0): one point a frame from its start,
// released at the last point.
void PostDrag(long long frame, const ScriptedDrag& scripted, float height) {
    const std::vector<glm::vec2>& drag = scripted.points;
    const long long k = frame - scripted.start;
    if (k < 0 || k > static_cast<long long>(drag.size())) return;
    if (k == static_cast<long long>(drag.size())) {
        platform::Input::PostMouseButton(0, false);
        return;
    }
    const glm::vec2 at = drag[static_cast<std::size_t>(k)];
    platform::Input::PostMouseMove({at.x, height - at.y});
    if (k == 0) platform::Input::PostMouseButton(0, true);
}

}  // namespace

int main(int argc, char** argv) {
    platform::SdlHost::Options options;
    options.dataDir = platform::Application::persistentDataPath();
    std::optional<std::filesystem::path> screenshot;
    std::optional<long long> frames, benchFrames;
    std::vector<ScriptedDrag> drags;
    long long dragStart = 10;
    bool probe = false;
    bool showcase = false;
    bool uiDemo = false;
    bool bot = false;
    double botSkill = 0.8;
    std::optional<std::filesystem::path> record;
    bool sizeGiven = false;

    constexpr long long kMost = 100000000;
    platform::CommandLine cl("axe-defence", "Axe Defence, the casual defence game, in a desktop window");
    cl.Add("screenshot", "FILE.png", "draw --frames frames (default 1) and write the last one as PNG", [&](const std::string& v) {
        if (v.empty()) return std::string("needs a file name");
        screenshot = v;
        return std::string();
    });
    cl.AddWholeNumber("frames", "N", "run N frames, then quit", 1, kMost, [&](long long n) { frames = n; });
    cl.AddWholeNumber("width", "PIXELS", "window width (default: the largest 9:16 window the screen has room for; 540 for pictures)", 16,
                      kMost, [&](long long n) {
                          options.width = static_cast<int>(std::min(n, 16384ll));
                          sizeGiven = true;
                      });
    cl.AddWholeNumber("height", "PIXELS", "window height (default: as for --width; 960 for pictures)", 16, kMost, [&](long long n) {
        options.height = static_cast<int>(std::min(n, 16384ll));
        sizeGiven = true;
    });
    cl.AddWholeNumber("multisample", "N", "samples per pixel for smooth edges (default 4; 0: off)", 0, kMost,
                      [&](long long n) { options.multisample = static_cast<int>(std::min(n, 16ll)); });
    cl.Add("data-dir", "DIR", "folder for saved preferences", [&](const std::string& v) {
        if (v.empty()) return std::string("needs a folder");
        options.dataDir = v;
        return std::string();
    });
    cl.AddWholeNumber("bench-frames", "N", "draw the frame-time scene (300 models, 300 world-space bars, 200 particles) N frames and print frame-time percentiles",
                      1, kMost, [&](long long n) { benchFrames = n; });
    cl.Add("drag", "\"[@FRAME] X,Y X,Y ...\"",
           "a scripted mouse drag through window pixels (from the top-left), a point a frame, released at the last; "
           "again for more, each pressed on its @FRAME or 30 frames after the one before",
           [&](const std::string& v) {
               ScriptedDrag d;
               std::string why = ParseDrag(v, d);
               if (why.empty()) drags.push_back(std::move(d));
               return why;
           });
    cl.AddWholeNumber("drag-start", "FRAME", "the frame the first scripted drag presses on when it names none (default 10)", 1, kMost,
                      [&](long long n) { dragStart = n; });
    cl.AddWholeNumber("start-attack", "N", "start a round at once at attack N, as if played up to there", 1, 10000,
                      [&](long long n) { Sources::RoundStarter::Request(static_cast<int>(n)); });
    cl.Add("bot", "", "let the bot play round after round in the window", [&](const std::string&) {
        bot = true;
        return std::string();
    });
    cl.Add("skill", "S", "the bot's skill from 0 (slow, wild aim) to 1 (quick, sure aim); default 0.8", [&](const std::string& v) {
        if (!platform::CommandLine::ParseFloat(v, botSkill) || !(botSkill >= 0 && botSkill <= 1)) return std::string("needs a number from 0 to 1");
        return std::string();
    });
    cl.Add("record", "FILE", "keep the run (the bot's or yours) as a replay the simulator can play back, from a new player's stocks",
           [&](const std::string& v) {
               if (v.empty()) return std::string("needs a file name");
               record = v;
               return std::string();
           });
    cl.Add("ads-network", "NAME", "ad network asset to use: AdsNetworkDummy (drawn test ads, the default) or VexaAdsNetwork (the video-ads stand-in)",
           [&](const std::string& v) {
               if (v.empty()) return std::string("needs the name of an ad network asset");
               Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{v});
               return std::string();
           });
    cl.Add("showcase", "", "open the engine showcase instead of the game", [&](const std::string&) {
        showcase = true;
        return std::string();
    });
    cl.Add("ui-demo", "", "show the UI framework's demonstration (two screens and a window with their clips) instead of the showcase",
           [&](const std::string&) {
               uiDemo = true;
               return std::string();
           });
    cl.Add("probe", "", "exit 0 when a game window can be opened here, 1 when not", [&](const std::string&) {
        probe = true;
        return std::string();
    });

    cl.AddKey("F11", "full screen on and off");
    cl.AddKey("Esc (a phone's back)", "back: closes a window, pauses the game, leaves a screen");
    if (auto exitCode = cl.ParseOrExitCode(argc, argv)) return *exitCode;
    // Drags without a frame of their own follow each other, the first at --drag-start.
    for (std::size_t i = 0; i < drags.size(); ++i)
        if (drags[i].start == 0)
            drags[i].start = i == 0 ? dragStart : drags[i - 1].start + static_cast<long long>(drags[i - 1].points.size()) + 30;
    if (screenshot && benchFrames) {
        std::cerr << "axe-defence: give --screenshot or --bench-frames, not both\n";
        return 2;
    }
    if (uiDemo && benchFrames) {
        std::cerr << "axe-defence: give --ui-demo or --bench-frames, not both\n";
        return 2;
    }
    // Paths are checked before the run, so a bad one costs no played frames and says why.
    if (screenshot) {
        if (const std::string why = platform::WritablePath::FileProblem(*screenshot); !why.empty()) {
            std::cerr << "axe-defence: cannot write the screenshot to '" << screenshot->string() << "': " << why << "\n";
            return 2;
        }
    }
    if (!probe && !options.dataDir.empty()) {
        if (const std::string why = platform::WritablePath::FolderProblem(options.dataDir); !why.empty()) {
            std::cerr << "axe-defence: cannot keep saved preferences in '" << options.dataDir.string() << "': " << why << "\n";
            return 2;
        }
    }

    // The showcase and the frame-time scene run on the engine alone: the framework's start-up
    // would load the game scene over them. The UI demonstration runs behind the framework's real
    // start-up, in place of its start scene.
    if (showcase || benchFrames) {
        Sources::RegisterShowcase();
        options.firstScene = benchFrames ? "ShowcaseBench" : "Showcase";
    } else if (uiDemo) {
        Sources::RegisterGameContent();
        Sources::RegisterUiDemo("Game");
    } else {
        Sources::RegisterGameContent();
    }
    if (probe) {
        options.visible = false;
        options.sound = false;
    }
    // A window the player opens takes the largest portrait size the screen has room for.
    options.fitDisplay = !sizeGiven && !screenshot && !benchFrames && !probe;
    if (screenshot || benchFrames) {
        options.fixedFrameSeconds = 1.0f / 60.0f;
        options.seed = 1;  // pictures and measurements repeat themselves
    } else {
        options.seed = std::random_device{}();  // every game plays differently
    }
    if (benchFrames) {
        options.vsync = false;
        options.measure = true;
    }

    // A recording starts from a new player's record, so the simulator can replay it anywhere.
    std::optional<std::filesystem::path> recordData;
    if (record) {
        recordData = std::filesystem::temp_directory_path() / ("axe-defence-record-" + std::to_string(*options.seed));
        std::filesystem::remove_all(*recordData);
        options.dataDir = *recordData;
    }
    platform::SdlHost host(options);
    if (!host.Open()) {
        std::cerr << "axe-defence: no game window can be opened here\n";
        return 1;
    }
    if (probe) {
        // SDL falls back to a window nobody sees when there is no display; that is no game window
        // unless it was asked for.
        const std::string driver = host.videoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
        return invisible && !(asked && driver == asked) ? 1 : 0;
    }

    // A bot's or a recorded round plays without ads, as the simulator replays it.
    if ((bot || record) && !Quorvel::Ads::DataAds::NetworksOverride())
        Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{});
    host.Start();
    std::optional<Sources::BotDriver> driver;
    if (bot || record) {
        const int requested = Sources::RoundStarter::TakeRequest();
        if (requested > 0) Sources::RoundStarter::Request(requested);
        driver.emplace(Sources::BotDriver::Options{bot, static_cast<float>(botSkill), *options.seed, record, host.drawableWidth(),
                                                   host.drawableHeight(), requested});
    }
    // The bot (or the recorder) and the scripted drag hear every frame; without them the host
    // runs its own loop. The recorder takes the drag as it takes a person's mouse.
    long long frame = 0;
    auto run = [&](int n) {
        if (!driver && drags.empty()) return host.Run(n);
        int ran = 0;
        for (; n < 0 || ran < n; ++ran, ++frame) {
            if (driver) driver->BeforeFrame();
            for (const ScriptedDrag& d : drags) PostDrag(frame, d, static_cast<float>(host.drawableHeight()));
            const bool alive = host.Frame();
            if (driver) driver->AfterFrame(platform::Time::unscaledDeltaTime());
            if (!alive) break;
        }
        return ran;
    };
    auto finish = [&] {
        std::string error;
        if (driver && !driver->Finish(error)) std::cerr << "axe-defence: --record: " << error << "\n";
        if (recordData) std::filesystem::remove_all(*recordData);
    };
    if (screenshot) {
        const int n = static_cast<int>(frames.value_or(1));
        const int ran = run(n - 1);
        if (ran != n - 1) {
            std::cerr << "axe-defence: the game quit before frame " << n << "\n";
            return 1;
        }
        host.CaptureNextFrame();
        if (!host.Frame() || !host.SaveCapture(*screenshot)) return 1;
        host.Quit();
        finish();
        std::cout << "axe-defence: wrote frame " << n << " (" << host.drawableWidth() << "x" << host.drawableHeight() << ") to "
                  << screenshot->string() << "\n";
        return 0;
    }
    if (benchFrames) {
        const int warmup = 10;
        host.Run(warmup);
        const int ran = host.Run(static_cast<int>(*benchFrames));
        std::vector<double> sim, draw, total;
        const auto& times = host.frameTimes();
        for (std::size_t i = warmup; i < times.size(); ++i) {
            sim.push_back(times[i].simulation);
            draw.push_back(times[i].drawing);
            total.push_back(times[i].simulation + times[i].drawing);
        }
        host.Quit();
        std::printf("axe-defence: %d frames at %dx%d (300 lit models, 300 world-space bars, about 200 particles)\n", ran, host.drawableWidth(),
                    host.drawableHeight());
        std::printf("  simulation ms: median %.2f  p99 %.2f\n", Percentile(sim, 0.5), Percentile(sim, 0.99));
        std::printf("  drawing ms:    median %.2f  p99 %.2f\n", Percentile(draw, 0.5), Percentile(draw, 0.99));
        std::printf("  frame ms:      median %.2f  p99 %.2f\n", Percentile(total, 0.5), Percentile(total, 0.99));
        const platform::RenderStats stats = host.renderStats();
        std::printf("  last frame: %d draw calls, %lld triangles, %lld vertices, %dx multisampling\n", stats.drawCalls,
                    static_cast<long long>(stats.triangles), static_cast<long long>(stats.vertices), host.multisample());
        return 0;
    }
    run(frames ? static_cast<int>(*frames) : -1);
    finish();
    return 0;
}
