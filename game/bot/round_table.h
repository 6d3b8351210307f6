#pragma once
// The simulator's report of bot rounds: one line per round and a total, as an aligned table for a
// person or as JSON lines for a script; and the sweep's table of balance sets.

#include <ostream>
#include <string>
#include <vector>

#include "game/bot/round_stats.h"

namespace Sources {

class RoundTable {
public:
    static void Print(std::ostream& out, const std::vector<RoundResult>& rounds);
    static void PrintJson(std::ostream& out, const std::vector<RoundResult>& rounds);

    struct SweepRow {
        std::string label;
        std::vector<RoundResult> rounds;
    };
    /// Per set: mean and spread (standard deviation over its rounds) of score, attack reached and
    /// survival time.
    static void PrintSweep(std::ostream& out, const std::vector<SweepRow>& rows, bool json);
    /// A set's means and spreads (standard deviations) over its rounds.
    struct SetSummary {
        double scoreMean = 0, scoreSpread = 0, attackMean = 0, attackSpread = 0, secondsMean = 0, secondsSpread = 0;
    };
    static SetSummary Summarize(const SweepRow& row);
    /// The sums (schedule position: the furthest any round got).
    static RoundResult Total(const std::vector<RoundResult>& rounds);
};

}  // namespace Sources
