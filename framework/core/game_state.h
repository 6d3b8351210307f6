#pragma once

#include <string>

#include "framework/core/log_level.h"

namespace Quorvel {

/// The flags every part of the framework reads to know how far start-up has come.
struct GameState {
    LogLevel FrameworkLogLevel = LogLevel::Error;
    float Progress = 0;
    bool Created = false;
    bool Initialized = false;
    bool Ready = false;
    bool Awakened = false;
    bool Quitting = false;
    /// Set when start-up stopped before the core was initialised: which asset and reference
    /// failed, for the program to report and end with a failure.
    std::string StartupError;
};

}  // namespace Quorvel
