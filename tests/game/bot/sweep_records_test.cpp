// A sweep's records: a line read back is the record written, exactly; lines that are not records,
// belong to another sweep or fall outside it are refused with the file and line; the rows come
// out in set and round order whatever order the lines came in, and a gap or a double is named.

#include "game/bot/sweep_records.h"

#include <gtest/gtest.h>

#include <string>

namespace Sources {
namespace {

// Two sets of two rounds, both counted from 1, so the valid cells run from 1/1 to 2/2.
SweepRecords::Sweep TwoByTwo() { return {"sets.csv", 2, 2, 7, 0.75f, 1, 40}; }

// Label and score carry the cell's place, so a record that lands in the wrong row shows: set 2
// round 1 gives "HomeHP=302" and 2 * 10 + 1 = 21.
SweepRecords::Record Cell(int set, int round, double seconds) {
    SweepRecords::Record r{set, round, "HomeHP=" + std::to_string(300 + set), {}};
    r.result.score = set * 10 + round;
    r.result.attack = set;
    r.result.seconds = seconds;
    r.result.killed = {1, 2, 3, 4};
    return r;
}

TEST(SweepRecords, LinesReadBackInAnyOrderGiveTheRowsOfTheSweepExactly) {
    const SweepRecords::Sweep sweep = TwoByTwo();
    // A time step's sum is rarely a short decimal: it must come back to the last bit.
    const std::string text = SweepRecords::Line(sweep, Cell(2, 2, 40.016666666666666)) + "\n" +
                             SweepRecords::Line(sweep, Cell(1, 2, 1.0 / 3.0)) + "\n\n" +
                             SweepRecords::Line(sweep, Cell(2, 1, 12.5)) + "\n" + SweepRecords::Line(sweep, Cell(1, 1, 0.1));
    SweepRecords records;
    std::string error;
    // The text has an empty line in the middle and no newline at its end; Read must accept both.
    ASSERT_TRUE(records.Read(text, "shard.jsonl", error)) << error;
    EXPECT_EQ(records.sweep, sweep);
    std::vector<RoundTable::SweepRow> rows;
    ASSERT_TRUE(records.Rows(rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].label, "HomeHP=302");
    ASSERT_EQ(rows[1].rounds.size(), 2u);
    // Sets and rounds count from 1 but the vectors from 0, so this is set 2 round 1, which was the
    // third line written.
    EXPECT_EQ(rows[1].rounds[0].score, 21);
    // EXPECT_EQ compares doubles exactly, where EXPECT_DOUBLE_EQ would let a difference in the
    // last bits pass.
    EXPECT_EQ(rows[1].rounds[1].seconds, 40.016666666666666);
    EXPECT_EQ(rows[0].rounds[1].seconds, 1.0 / 3.0);
    EXPECT_EQ(rows[0].rounds[0].killed, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(SweepRecords, ForeignBrokenAndOutOfRangeLinesAreRefusedWithTheirPlace) {
    const SweepRecords::Sweep sweep = TwoByTwo();
    SweepRecords::Sweep otherSeed = sweep;
    otherSeed.seed = 8;
    const std::string good = SweepRecords::Line(sweep, Cell(1, 1, 1));
    struct Case {
        std::string second;
        const char* error;
    };
    const Case cases[] = {
        {"not json", "f.jsonl:2: not a sweep record this program wrote"},
        {"[1, 2]", "f.jsonl:2: not a sweep record this program wrote"},
        {"{\"sheet\": \"sets.csv\"}", "f.jsonl:2: not a sweep record this program wrote"},
        {SweepRecords::Line(otherSeed, Cell(1, 2, 1)), "f.jsonl:2: a record of another sweep"},
        {SweepRecords::Line(sweep, Cell(3, 1, 1)), "f.jsonl:2: set or round out of the sweep's range"},
        {SweepRecords::Line(sweep, Cell(1, 0, 1)), "f.jsonl:2: set or round out of the sweep's range"},
    };
    for (const Case& c : cases) {
        SweepRecords records;
        std::string error;
        EXPECT_FALSE(records.Read(good + "\n" + c.second + "\n", "f.jsonl", error)) << c.second;
        // rfind from position 0 can match only at the start, so this tests a prefix and the
        // message may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(SweepRecords, AMissingOrDoubledRoundIsNamed) {
    const SweepRecords::Sweep sweep = TwoByTwo();
    std::string error;
    std::vector<RoundTable::SweepRow> rows;

    SweepRecords gap;
    ASSERT_TRUE(gap.Read(SweepRecords::Line(sweep, Cell(1, 1, 1)) + "\n" + SweepRecords::Line(sweep, Cell(2, 2, 1)), "a", error));
    // Read takes an incomplete sweep; the gap comes out in Rows. Rounds 1/2 and 2/1 are both
    // absent, and the first in set order is named.
    EXPECT_FALSE(gap.Rows(rows, error));
    EXPECT_EQ(error, "set 1 round 2 is missing");

    SweepRecords twice;
    ASSERT_TRUE(twice.Read(SweepRecords::Line(sweep, Cell(1, 1, 1)), "a", error));
    // A second Read adds to the records already held, so a double is found across two sources as
    // well.
    ASSERT_TRUE(twice.Read(SweepRecords::Line(sweep, Cell(1, 1, 1)), "b", error));
    EXPECT_FALSE(twice.Rows(rows, error));
    EXPECT_EQ(error, "set 1 round 1 was read twice");
}

TEST(SweepRecords, RoundsAreDealtToShardsInTurnEachToExactlyOne) {
    const SweepRecords::Sweep sweep{"s", 3, 5, 1, 1, 1, 0};
    for (int set = 1; set <= 3; ++set)
        for (int round = 1; round <= 5; ++round) {
            int owners = 0;
            for (int shard = 1; shard <= 4; ++shard) owners += SweepRecords::InShard(sweep, Cell(set, round, 0), shard, 4) ? 1 : 0;
            // A sum of 0 would leave a round unplayed, and 2 would give records that Rows refuses
            // as read twice.
            EXPECT_EQ(owners, 1) << set << "/" << round;
        }
    EXPECT_EQ(SweepRecords::RoundSeed(7, 1), 7u);
    // The seed moves on by one per round: 7 + 3 - 1 = 9.
    EXPECT_EQ(SweepRecords::RoundSeed(7, 3), 9u);
}

}  // namespace
}  // namespace Sources
