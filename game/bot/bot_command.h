#pragma once
// The simulator's bot options: rounds played by the bot with a table of what they came to, a
// sweep over sets of balance values, and the recording and playback of replays.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <ostream>
#include <string>
#include <vector>

#include "game/bot/bot_run.h"

namespace platform {
class CommandLine;
}

namespace Sources {

class SweepRecords;

class BotCommand {
public:
    /// --bot, --rounds, --skill, --config, --json, --sweep, --jobs, --round-seconds, --record,
    /// --replay, --chart, --shard, --merge.
    void AddOptions(platform::CommandLine& cl);
    /// --skill S alone, for a program whose bot plays elsewhere (the window's).
    static void AddSkillOption(platform::CommandLine& cl, float& skill);
    /// True when the command line asked for bot rounds, a sweep or a replay.
    bool Wanted() const { return _bot || _sweep || _replay || !_merge.empty(); }

    struct Context {
        std::uint32_t seed = 1;
        float dt = 1.0f / 60.0f;
        /// Empty: a fresh folder per run.
        std::filesystem::path dataDir;
        int startAttack = 1;
        /// --audio-out's writer, for a run of bot rounds; empty: no sound kept.
        std::function<void(std::span<const float>)> audioTap;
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
    int RunMerge(std::ostream& out, std::ostream& err) const;
    /// The table (and the chart when asked for) of a whole sweep's records.
    int Tabulate(const SweepRecords& records, std::ostream& out, std::ostream& err) const;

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
    std::optional<std::string> _chart;
    std::vector<std::string> _merge;
    /// --shard K/N: this is share K (from 1) of N; 0 when not sharded.
    int _shard = 0;
    int _shards = 0;
};

}  // namespace Sources
