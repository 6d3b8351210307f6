/*
 * Holds the process-wide side of the framework: creating the core object, forwarding to the
 * current core, keeping the log level override and sending finished trace lines to a debug
 * channel.
 */
#include "framework/core/game.h"

#include "framework/core/application_events.h"
#include "framework/core/game_core.h"
#include "framework/core/game_state.h"
#include "platform/frame/engine.h"
#include "platform/scene/game_object.h"

namespace Quorvel {
namespace {

// ResetFrameworkState leaves this alone, so a level set before an engine reset still applies to
// the next core.
std::optional<LogLevel> g_logLevelOverride;

// Shared state outlives engines; a host starting fresh must not see the last run's core.
void ResetFrameworkState() {
    Game::SetCore(nullptr);
    // GameCore::Awake takes a true Created as proof of an existing core, so stale state here would
    // make the next core destroy its own object.
    Game::State() = {};
    Game::Application().Reset();
}

}  // namespace

void Game::InitializeFramework() {
    // The static local registers the hook once, however often this function runs.
    static const int resetHook = platform::Engine::AddResetHook(&ResetFrameworkState);
    (void)resetHook;
    platform::GameObject* go = platform::GameObject::Create("[CORE]");
    go->AddComponent<GameCore>();
}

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
