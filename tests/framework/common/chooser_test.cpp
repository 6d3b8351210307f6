/*
 * Exercises a weighted chooser, in which each entry owns as many consecutive indexes as its weight
 * and Choice maps an index to the entry owning it. The tests fix the band edges first, then check
 * random picks, refused weights and the joining of choosers. Bad input logs an error and leaves a
 * usable chooser or an empty value, so these tests compare the log as well as the result.
 */
#include "framework/common/chooser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "tests/support/log_expectations.h"

using platform::LogCapture;
using platform::LogChannel;
using Quorvel::Common::Chooser;

namespace {

// Index 0 belongs to A and indexes 1 to 3 to B, for a total of 4.
Chooser<std::string> OneA3B() {
    Chooser<std::string> chooser;
    chooser.Add("A", 1);
    chooser.Add("B", 3);
    return chooser;
}

}  // namespace

TEST(ChooserTest, ChoiceWalksWeightBands) {
    Chooser<std::string> chooser = OneA3B();
    EXPECT_EQ(chooser.Total(), 4);
    const char* expected[] = {"A", "B", "B", "B"};
    for (int choice = 0; choice < 4; ++choice) EXPECT_EQ(chooser.Choice(choice), expected[choice]) << choice;
}

// Valid indexes run from 0 to Total() - 1, so 4 is the first one too high.
TEST(ChooserTest, OutOfRangeChoiceLogsAndReturnsEmpty) {
    axe_test::ExpectError("Choice index out of range. Choice");
    LogCapture log;
    Chooser<std::string> chooser = OneA3B();
    EXPECT_EQ(chooser.Choice(4), "");
    EXPECT_EQ(chooser.Choice(-1), "");
    auto errors = log.Lines(LogChannel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Choice index out of range. Choice: 4 Total:4");
    EXPECT_EQ(errors[1], "Choice index out of range. Choice: -1 Total:4");
}

// An empty chooser has no valid index, so even 0 is out of range and the result is a default int.
TEST(ChooserTest, ChoiceRandomOnEmptyLogsZeroOfZero) {
    axe_test::ExpectError("Choice index out of range. Choice");
    LogCapture log;
    Chooser<int> chooser;
    EXPECT_EQ(chooser.ChoiceRandom(), 0);
    EXPECT_EQ(log.Lines(LogChannel::Error), std::vector<std::string>{"Choice index out of range. Choice: 0 Total:0"});
}

TEST(ChooserTest, ChoiceRandomFollowsWeightsAndReachesEveryBand) {
    // A fixed seed keeps the counts the same from run to run.
    platform::Random::InitState(7);
    Chooser<std::string> chooser = OneA3B();
    int a = 0, b = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string pick = chooser.ChoiceRandom();
        if (pick == "A") ++a;
        if (pick == "B") ++b;
    }
    // The sum shows that no pick fell outside the bands and came back empty.
    EXPECT_EQ(a + b, 4000);
    // A weight of 1 in 4 means about 1000 of 4000 picks. The standard deviation is about 27, so
    // 120 leaves more than four of them.
    EXPECT_NEAR(a, 1000, 120);
}

// Zero is skipped silently, while a negative weight or one that would overflow the total is
// refused with an error.
TEST(ChooserTest, ZeroWeightAddsNothingAndBadWeightsAreRefused) {
    axe_test::ExpectError("Chooser weight refused");
    LogCapture log;
    Chooser<std::string> chooser;
    chooser.Add("zero", 0);
    EXPECT_EQ(chooser.Total(), 0);
    EXPECT_EQ(chooser.Count(), 0u);
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty());

    chooser.Add("A", 5);
    chooser.Add("negative", -2);
    // Added to the 5 already there, this would pass the int range, so the total must stay 5.
    chooser.Add("overflow", INT_MAX);
    EXPECT_EQ(chooser.Total(), 5);
    EXPECT_EQ(chooser.Count(), 1u);
    EXPECT_EQ(log.Count(LogChannel::Error, "Chooser weight refused"), 2);
    EXPECT_EQ(chooser.Choice(4), "A");
}

TEST(ChooserTest, AddChooserAppendsInOrderAndMayAddItself) {
    Chooser<std::string> chooser = OneA3B();
    Chooser<std::string> other;
    other.Add("C", 2);
    // The bands of the added chooser follow the existing ones, so C takes indexes 4 and 5.
    chooser.Add(other);
    EXPECT_EQ(chooser.Total(), 6);
    EXPECT_EQ(chooser.Choice(3), "B");
    EXPECT_EQ(chooser.Choice(4), "C");
    EXPECT_EQ(chooser.Choice(5), "C");

    // The source grows while it is being copied, yet exactly its three original entries must be
    // added. Indexes 6 to 11 then repeat 0 to 5, so 6 is A again and 11 is C.
    chooser.Add(chooser);
    EXPECT_EQ(chooser.Total(), 12);
    EXPECT_EQ(chooser.Count(), 6u);
    EXPECT_EQ(chooser.Choice(6), "A");
    EXPECT_EQ(chooser.Choice(11), "C");

    chooser.Clear();
    EXPECT_EQ(chooser.Total(), 0);
    EXPECT_EQ(chooser.Count(), 0u);
}
