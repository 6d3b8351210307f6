#pragma once
// The simulator's bot options: rounds played by the bot with a table of what they came to, a
// sweep over sets of balance values, and the recording and playback of replays.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "game/bot/bot_run.h"

namespace platform {
class CommandLine;
}

namespace Sources {

class BotCommand {
public:
    /// --bot, --rounds, --skill, --config, --json, --sweep, --jobs, --round-seconds, --record, --replay.
    void AddOptions(platform::CommandLine& cl);
    /// --skill S alone, for a program whose bot plays elsewhere (the window's).
    static void AddSkillOption(platform::CommandLine& cl, float& skill);
    /// True when the command line asked for bot rounds, a sweep or a replay.
    bool Wanted() const { return _bot || _sweep || _replay; }

    struct Context {
        std::uint32_t seed = 1;
        float dt = 1.0f / 60.0f;
        /// Empty: a fresh folder per run.
        std::filesystem::path dataDir;
        int startAttack = 1;
    };
    /// The exit code: 0 done, 1 a replay that parted from its recording or a run that failed, 2
    /// bad input (an unreadable or malformed sheet, replay or option combination).
    int Run(const Context& context, std::ostream& out, std::ostream& err) const;

private:
    int RunRounds(const Context& context, std::ostream& out, std::ostream& err) const;
    /// Each round from a fresh start with the seed plus its number, up to Jobs() at a time.
    int RunRoundsApart(const BotRun::Options& options, std::ostream& out, std::ostream& err) const;
    int Jobs() const;
    int RunSweep(const Context& context, std::ostream& out, std::ostream& err) const;
    int RunReplay(const Context& context, std::ostream& out, std::ostream& err) const;

    bool _bot = false;
    bool _json = false;
    int _rounds = 1;
    int _jobs = 0;  // 0: one per core
    float _skill = 0.8f;
    double _roundSeconds = 0;
    std::optional<std::string> _config;
    std::optional<std::string> _sweep;
    std::optional<std::string> _record;
    std::optional<std::string> _replay;
};

}  // namespace Sources
