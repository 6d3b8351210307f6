#pragma once
// A sweep as independent records: one line of JSON per round played, each round its own seed
// (the sweep's seed plus the round's number), so any share of the rounds can be played on any
// machine, in any order, and the lines put together give the same table as one run. Every line
// also names the sweep it belongs to, so lines of two different sweeps are never merged.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/bot/round_stats.h"
#include "game/bot/round_table.h"

namespace Sources {

class SweepRecords {
public:
    /// What makes two lines parts of one sweep.
    struct Sweep {
        std::string sheet;
        int sets = 0;
        int rounds = 0;
        std::uint32_t seed = 1;
        float skill = 0.8f;
        int startAttack = 1;
        double roundSeconds = 0;
        bool operator==(const Sweep&) const = default;
    };
    struct Record {
        /// Both from 1.
        int set = 1;
        int round = 1;
        std::string values;
        RoundResult result;
    };

    /// The seed of a round (from 1) of a sweep started at `seed`.
    static std::uint32_t RoundSeed(std::uint32_t seed, int round) { return seed + static_cast<std::uint32_t>(round - 1); }
    /// Whether the round is in shard `shard` (from 1) of `shards`: rounds are dealt out in turn.
    static bool InShard(const Sweep& sweep, const Record& record, int shard, int shards);

    /// One line, without its newline.
    static std::string Line(const Sweep& sweep, const Record& record);
    /// Reads a file of lines and adds them as Read does; false with `error` naming the file.
    bool ReadFile(const std::filesystem::path& path, std::string& error);
    /// Adds the lines of `text` (read from `name`); false with `error` naming the file and line
    /// when one is not a record or belongs to another sweep than the lines read before.
    bool Read(std::string_view text, std::string_view name, std::string& error);
    /// The sweep's rows in set order, each with its rounds in order; false with `error` naming
    /// the first round missing or read twice.
    bool Rows(std::vector<RoundTable::SweepRow>& rows, std::string& error) const;

    Sweep sweep;
    std::vector<Record> records;

private:
    bool _haveSweep = false;
};

}  // namespace Sources
