#pragma once
// Bot rounds played side by side, each in a process of its own: the game keeps its state in
// process-wide singletons, so a round can only have a world to itself in a child of its own.
// Children are forked from a process that has no game running yet; each hands back what its
// round came to over a pipe, and the results are kept in the rounds' order, however the
// children finish.

#include <functional>
#include <string>
#include <vector>

#include "game/bot/round_stats.h"

namespace Sources {

class RoundJobs {
public:
    struct Result {
        RoundResult round;
        long long frames = 0;
        double gameSeconds = 0;
        /// Empty when the round was played.
        std::string error;
    };

    /// Plays `play(i)` for every i below `count`, at most `jobs` at a time, and returns the
    /// results by i. `done(i, result)` is called here as each one comes back.
    static std::vector<Result> Run(int count, int jobs, const std::function<Result(int)>& play,
                                   const std::function<void(int, const Result&)>& done);
    /// One job per core of this machine.
    static int DefaultJobs();
};

}  // namespace Sources
