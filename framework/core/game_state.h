#pragma once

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
};

}  // namespace Quorvel
