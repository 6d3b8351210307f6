/*
 * Builds the command line of the desktop program, whose handlers write straight into the members
 * of GameOptions while it is parsed. What depends on several options at once waits until parsing
 * is over: the press frames of the drags and the combinations that are refused.
 */
#include "app/game/game_options.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/common/shared_options.h"
#include "app/game/scripted_drag.h"
#include "game/bot/bot_command.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"

namespace app {

ExitStep GameOptions::Parse(int argc, const char* const* argv) {
    // Set before parsing, so that --data-dir replaces it and a run without the option keeps it.
    dataDir = platform::Application::persistentDataPath();
    // Small enough for an int, so GameProgram can cast the frame counts without loss.
    constexpr long long kMost = 100000000;
    // Caps a size instead of refusing it: 20000 becomes 16384.
    auto pixels = [](long long n) { return static_cast<int>(std::min(n, 16384ll)); };

    platform::CommandLine cl("axe-defence", "Axe Defence, the casual defence game, in a desktop window");
    cl.AddFileName("screenshot", "FILE.png", "draw --frames frames (default 1) and write the last one as PNG",
                   [this](const std::string& v) { screenshot = v; });
    cl.AddWholeNumber("frames", "N", "run N frames, then quit", 1, kMost, [this](long long n) { frames = n; });
    cl.AddWholeNumber("width", "PIXELS", "window width (default: the largest 9:16 window the screen has room for; 540 for pictures)", 16,
                      kMost, [this, pixels](long long n) { width = pixels(n); });
    cl.AddWholeNumber("height", "PIXELS", "window height (default: as for --width; 960 for pictures)", 16, kMost,
                      [this, pixels](long long n) { height = pixels(n); });
    // Both values are set together, so a later smoothing option leaves nothing of an earlier one.
    // Without any, `multisample` stays unset and the host's own default holds.
    SharedOptions::AddAntialias(cl, [this](int samples, bool filter) {
        multisample = samples;
        edgeFilter = filter;
    });
    SharedOptions::AddDataDir(cl, dataDir);
    cl.AddWholeNumber("bench-frames", "N", "draw the frame-time scene (300 models, 300 world-space bars, 200 particles) N frames and print frame-time percentiles",
                      1, kMost, [this](long long n) { benchFrames = n; });
    cl.Add("drag", "\"[@FRAME] X,Y X,Y ...\"",
           "a scripted mouse drag through window pixels (from the top-left), a point a frame, released at the last; "
           "again for more, each pressed on its @FRAME or 30 frames after the one before",
           [this](const std::string& v) {
               // Parsed into a local first, so a refused text adds no drag. Accepted drags keep
               // the order they were given in, which Resolve counts on.
               ScriptedDrag d;
               std::string why = ScriptedDrag::Parse(v, d);
               if (why.empty()) drags.push_back(std::move(d));
               return why;
           });
    cl.AddWholeNumber("drag-start", "FRAME", "the frame the first scripted drag presses on when it names none (default 10)", 1, kMost,
                      [this](long long n) { dragStart = n; });
    SharedOptions::AddStartAttack(cl);
    cl.AddFlag("bot", "let the bot play round after round in the window", [this] { bot = true; });
    Sources::BotCommand::AddSkillOption(cl, botSkill);
    cl.AddFileName("record", "FILE", "keep the run (the bot's or yours) as a replay the simulator can play back, from a new player's stocks",
                   [this](const std::string& v) { record = v; });
    SharedOptions::AddAdsNetwork(cl);
    cl.AddFlag("showcase", "open the engine showcase instead of the game", [this] { showcase = true; });
    cl.AddFlag("ui-demo", "show the UI framework's demonstration (two screens and a window with their clips) instead of the showcase",
               [this] { uiDemo = true; });
    cl.AddFlag("probe", "exit 0 when a game window can be opened here, 1 when not", [this] { probe = true; });
    cl.AddKey("F11", "full screen on and off");
    cl.AddKey("Esc (a phone's back)", "back: closes a window, pauses the game, leaves a screen");

    // Tests whether there is a code, not its value: the 0 after --help ends the program here too.
    if (auto exitCode = cl.ParseOrExitCode(argc, argv)) return exitCode;
    // Only now are all drags and --drag-start known, so --drag-start may stand before or after the
    // drags it applies to.
    ScriptedDrag::Resolve(drags, dragStart);
    // GameProgram::Run looks at the screenshot first and would never get to the measurement.
    if (screenshot && benchFrames) {
        std::cerr << "axe-defence: give --screenshot or --bench-frames, not both\n";
        return 2;
    }
    // GameProgram::RegisterContent looks at the frame-time scene first and would leave the UI
    // demonstration out.
    if (uiDemo && benchFrames) {
        std::cerr << "axe-defence: give --ui-demo or --bench-frames, not both\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
