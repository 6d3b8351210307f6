/*
 * Runs six numbered rounds through RoundJobs::Run with one, three and sixteen jobs and checks the
 * returned results and the reporting callback against values worked out from each round's number.
 * Round index 4 ends its process and index 5 returns an error text, so both kinds of failure sit
 * beside four good rounds.
 */
#include "game/bot/round_jobs.h"

#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

namespace Sources {
namespace {

// Rounds come back by their number whatever order the processes end in; one whose process dies
// is reported as such, and the others still count.
TEST(RoundJobsTest, ResultsKeepTheRoundsOrderAndALostProcessIsAnError) {
    for (int jobs : {1, 3, 16}) {
        SCOPED_TRACE(jobs);
        std::set<int> reported;
        const auto results = RoundJobs::Run(
            6, jobs,
            [](int i) {
                // _Exit ends the process on the spot, so this depends on rounds running outside
                // the test's own process, with one job too.
                if (i == 4) std::_Exit(3);
                RoundJobs::Result r;
                r.round.score = 10 * i;
                r.round.killed[1] = i;
                r.frames = 100 + i;
                r.gameSeconds = 1.5 * i;
                if (i == 5) r.error = "the game scene never came up";
                return r;
            },
            [&](int i, const RoundJobs::Result&) { reported.insert(i); });
        ASSERT_EQ(results.size(), 6u);
        EXPECT_EQ(reported.size(), 6u);
        for (int i : {0, 1, 2, 3}) {
            EXPECT_TRUE(results[i].error.empty()) << results[i].error;
            EXPECT_EQ(results[i].round.score, 10 * i);
            EXPECT_EQ(results[i].round.killed[1], i);
            EXPECT_EQ(results[i].frames, 100 + i);
            EXPECT_DOUBLE_EQ(results[i].gameSeconds, 1.5 * i);
        }
        // The message counts rounds from one: index 4 is round 5.
        EXPECT_NE(results[4].error.find("round 5's process ended without its result"), std::string::npos) << results[4].error;
        EXPECT_EQ(results[5].error, "the game scene never came up");
    }
}

}  // namespace
}  // namespace Sources
