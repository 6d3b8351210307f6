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
#include "game/scene/game_content.h"
#include "game/scene/round_starter.h"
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

// "X,Y X,Y ...": window pixels from the top-left, as a screenshot is read.
std::string ParseDrag(const std::string& v, std::vector<glm::vec2>& out) {
    out.clear();
    std::size_t at = 0;
    while (at < v.size()) {
        const std::size_t end = std::min(v.find(' ', at), v.size());
        const std::string point = v.substr(at, end - at);
        at = end + 1;
        if (point.empty()) continue;
        const std::size_t comma = point.find(',');
        double x = 0, y = 0;
        if (comma == std::string::npos || !platform::CommandLine::ParseFloat(point.substr(0, comma), x) ||
            !platform::CommandLine::ParseFloat(point.substr(comma + 1), y))
            return "needs points as X,Y separated by spaces";
        out.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    if (out.size() < 2) return "needs at least two points";
    return {};
}

// Plays a scripted mouse drag, one point a frame from the frame after `start`, released at the
// last point; returns the frames run.
int RunWithDrag(platform::SdlHost& host, int frames, int start, const std::vector<glm::vec2>& drag) {
    int ran = 0;
    const float height = static_cast<float>(host.drawableHeight());
    auto at = [&](std::size_t i) { return glm::vec2(drag[i].x, height - drag[i].y); };
    for (; ran < frames; ++ran) {
        const int k = ran - start;
        if (k >= 0 && k <= static_cast<int>(drag.size())) {
            if (k == static_cast<int>(drag.size())) {
                platform::Input::PostMouseButton(0, false);
            } else {
                platform::Input::PostMouseMove(at(static_cast<std::size_t>(k)));
                if (k == 0) platform::Input::PostMouseButton(0, true);
            }
        }
        if (!host.Frame()) break;
    }
    return ran;
}

}  // namespace

int main(int argc, char** argv) {
    platform::SdlHost::Options options;
    options.dataDir = platform::Application::persistentDataPath();
    std::optional<std::filesystem::path> screenshot;
    std::optional<long long> frames, benchFrames;
    std::vector<glm::vec2> drag;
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
    cl.Add("antialias", "MODE", "smooth edges: multisample (4 samples per pixel, the default), filter (a pass over the picture) or off",
           [&](const std::string& v) {
               if (v != "filter" && v != "multisample" && v != "off") return std::string("needs filter, multisample or off");
               options.edgeFilter = v == "filter";
               options.multisample = v == "multisample" ? 4 : 0;
               return std::string();
           });
    cl.AddWholeNumber("multisample", "N", "samples per pixel for smooth edges (default 4; 0: off)", 0, kMost, [&](long long n) {
        options.multisample = static_cast<int>(std::min(n, 16ll));
        options.edgeFilter = false;
    });
    cl.Add("data-dir", "DIR", "folder for saved preferences", [&](const std::string& v) {
        if (v.empty()) return std::string("needs a folder");
        options.dataDir = v;
        return std::string();
    });
    cl.AddWholeNumber("bench-frames", "N", "draw the frame-time scene (300 models, 300 world-space bars, 200 particles) N frames and print frame-time percentiles",
                      1, kMost, [&](long long n) { benchFrames = n; });
    cl.Add("drag", "\"X,Y X,Y ...\"", "a scripted mouse drag through window pixels (from the top-left), a point a frame, released at the last",
           [&](const std::string& v) { return ParseDrag(v, drag); });
    cl.AddWholeNumber("drag-start", "FRAME", "the frame the scripted drag presses on (default 10)", 1, kMost,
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
    // The bot (or the recorder) hears every frame; without one the host runs its own loop.
    auto run = [&](int n) {
        if (!driver) return host.Run(n);
        int ran = 0;
        for (; n < 0 || ran < n; ++ran) {
            driver->BeforeFrame();
            const bool alive = host.Frame();
            driver->AfterFrame(platform::Time::unscaledDeltaTime());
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
        const int ran = drag.empty() ? run(n - 1) : RunWithDrag(host, n - 1, static_cast<int>(dragStart), drag);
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
        const std::string edges = host.edgeFiltered() ? std::string("edge filter") : std::to_string(host.multisample()) + "x multisampling";
        std::printf("  last frame: %d draw calls, %lld triangles, %lld vertices, %s\n", stats.drawCalls,
                    static_cast<long long>(stats.triangles), static_cast<long long>(stats.vertices), edges.c_str());
        return 0;
    }
    if (!drag.empty()) {
        RunWithDrag(host, frames ? static_cast<int>(*frames) : static_cast<int>(dragStart) + static_cast<int>(drag.size()) + 1,
                    static_cast<int>(dragStart), drag);
        if (!frames) host.Run(-1);
        return 0;
    }
    run(frames ? static_cast<int>(*frames) : -1);
    finish();
    return 0;
}
