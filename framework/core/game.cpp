#include "framework/core/game.h"

namespace Quorvel {
namespace {

// ResetFrameworkState leaves this alone, so a level set before an engine reset still applies to
// the next core.
std::optional<LogLevel> g_logLevelOverride;

}  // namespace

IGameCore* Game::Core() { return CurrentCore(); }

void Game::SetCore(IGameCore* core) { SetCurrentCore(core); }

void Game::SetLogLevelOverride(std::optional<LogLevel> level) { g_logLevelOverride = level; }

std::optional<LogLevel> Game::LogLevelOverride() { return g_logLevelOverride; }

void Game::Write(LogLevel level, const std::string& line) {
    switch (level) {
        case LogLevel::Error:
            platform::Debug::LogError(line);
            break;
        case LogLevel::Warning:
            platform::Debug::LogWarning(line);
            break;
        default:
            platform::Debug::Log(line);
            break;
    }
}

}  // namespace Quorvel
