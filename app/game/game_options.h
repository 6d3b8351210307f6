#pragma once
// What the desktop program was asked for on its command line. Read before any host exists and
// holding no host's types, so another entry point can fill it its own way.

#include <filesystem>
#include <optional>
#include <vector>

#include "app/common/exit_step.h"
#include "app/game/scripted_drag.h"

namespace app {

struct GameOptions {
    std::optional<std::filesystem::path> screenshot;
    std::optional<long long> frames, benchFrames;
    /// Scripted mouse drags, each pressed on its own frame (the first without one on dragStart).
    std::vector<ScriptedDrag> drags;
    long long dragStart = 10;
    bool probe = false;
    bool showcase = false;
    bool uiDemo = false;
    bool bot = false;
    float botSkill = 0.8f;
    std::optional<std::filesystem::path> record;
    std::filesystem::path dataDir;
    /// Unset: the host's own.
    ExitStep width, height, multisample;
    /// Set by --antialias filter: edges smoothed by a pass over the picture instead.
    bool edgeFilter = false;

    /// Reads argv into these options (dataDir starts as the platform's folder); ends the
    /// program with 0 after --help, 2 for an option or combination it refuses.
    ExitStep Parse(int argc, const char* const* argv);

    /// True for a run whose output must come out the same every time (a picture, a measurement).
    bool Repeatable() const { return screenshot || benchFrames; }
};

}  // namespace app
