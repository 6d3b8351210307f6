/*
 * Checks the ListExtensions helpers on vectors and arrays: picking, shuffling, searching, copying
 * and writing out as text. The two random tests seed platform::Random first so their tallies can
 * be repeated, then judge the spread by a tolerance instead of by an exact sequence.
 */
#include "framework/common/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/random.h"

using Quorvel::ListExtensions;

TEST(ListExtensionsTest, GetRandomOfEmptyListIsEmptyValue) {
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<std::shared_ptr<int>>{}), nullptr);
}

TEST(ListExtensionsTest, GetRandomReachesEveryElementEvenly) {
    platform::Random::InitState(3);
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    std::map<char, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[ListExtensions::GetRandom(list)];
    ASSERT_EQ(counts.size(), 4u);
    // 4000 draws over four letters average 1000 each with a standard deviation of about 27, so 120
    // leaves more than four deviations of room.
    for (auto [letter, count] : counts) EXPECT_NEAR(count, 1000, 120) << letter;
}

TEST(ListExtensionsTest, ShuffleKeepsElementsAndGivesEveryOrderEvenly) {
    platform::Random::InitState(11);
    std::map<std::array<int, 3>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        // Each round starts again from 1, 2, 3. Shuffling the previous result instead would blend
        // many shuffles and hide a bias in a single one.
        std::array<int, 3> list{1, 2, 3};
        ListExtensions::Shuffle(list);
        ++orders[list];
    }
    // A biased walk (for example never leaving an element in place) misses orders or skews them.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 120);

    std::vector<int> empty, one{5};
    ListExtensions::Shuffle(empty);
    // With zero or one element there is nothing to swap, so these two calls check the bounds of
    // the walk.
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(ListExtensionsTest, IndexOfFindsFirstEqualElement) {
    const std::array<std::string, 4> articles{"", "K", "M", "K"};
    EXPECT_EQ(ListExtensions::IndexOf(articles, std::string("")), 0);
    // "K" stands at 1 and at 3, and the lower index wins.
    EXPECT_EQ(ListExtensions::IndexOf(articles, std::string("K")), 1);
    EXPECT_EQ(ListExtensions::IndexOf(articles, std::string("B")), -1);
    EXPECT_EQ(ListExtensions::IndexOf(std::vector<int>{}, 3), -1);
}

TEST(ListExtensionsTest, CloneIsIndependentCopy) {
    std::vector<int> original{1, 2, 3};
    std::vector<int> copy = ListExtensions::Clone(original);
    copy.push_back(4);
    EXPECT_EQ(original, (std::vector<int>{1, 2, 3}));
}

TEST(ListExtensionsTest, BuildStringIndentsEveryEntry) {
    std::vector<std::pair<std::string, int>> values{{"level", 3}, {"score", 120}};
    EXPECT_EQ(ListExtensions::BuildString(values, 2), "  level=3\n  score=120\n");
    EXPECT_EQ(ListExtensions::BuildString(values, 0), "level=3\nscore=120\n");
}
