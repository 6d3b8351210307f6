#pragma once
// The framework's static entry: the core, the shared state, the application events and Trace.

#include <optional>
#include <string>

#include "framework/core/game_service_locator.h"
#include "framework/core/log_level.h"
#include "framework/core/trace_text.h"
#include "platform/app/debug.h"

namespace Quorvel {

class Game : public GameServiceLocatorOf<DataOptions> {
public:
    /// The one core; null before the framework is initialised or after the core is gone.
    static IGameCore* Core();
    /// Set by the core's creation step and cleared when that core goes away.
    static void SetCore(IGameCore* core);

    /// Creates the core on a new persistent scene object "[CORE]". Hosts run it once when the
    /// application loads, before the first scene (register it with platform::BeforeFirstScene).
    /// Defined with the core component in framework/composition/.
    static void InitializeFramework();

    /// A level that beats the start-up asset's for this process (a command-line choice); empty: none.
    static void SetLogLevelOverride(std::optional<LogLevel> level);
    static std::optional<LogLevel> LogLevelOverride();

    static Quorvel::GameState& GameState() { return State(); }
    static ApplicationEvents& GameApplication() { return Application(); }

    /// One framework log line: each argument's text followed by a space, written when `level`
    /// is at most the framework's log level; warnings and errors to their own channels.
    template <class... A>
    static void Trace(LogLevel level, const A&... args) {
        if (static_cast<int>(State().FrameworkLogLevel) < static_cast<int>(level)) return;
        std::string line;
        ((detail::AppendTraceText(line, args), line += ' '), ...);
        Write(level, line);
    }

private:
    static void Write(LogLevel level, const std::string& line);
};

}  // namespace Quorvel
