/*
 * Feeds MarkovNameGenerator tiny samples whose possible names can be worked out by hand, then
 * draws until it returns an empty string, its sign that no new name was found. Running dry also
 * logs a warning, so those tests declare it before they draw. Larger samples are checked by the
 * form of the names instead: capitals, spacing, length and no repeats.
 */
#include "framework/common/markov_name_generator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "tests/support/log_expectations.h"

using platform::LogCapture;
using platform::LogChannel;

namespace {

// Every name the generator will give before it runs dry.
std::set<std::string> Drain(MarkovNameGenerator& generator) {
    std::set<std::string> names;
    // The cap keeps the loop finite if a generator never returns an empty name.
    for (int i = 0; i < 100; ++i) {
        std::string name = generator.GetNextName();
        // The end signal is tested before the insert, so the returned set never holds an empty
        // string.
        if (name.empty()) break;
        EXPECT_TRUE(names.insert(name).second) << "repeated " << name;
    }
    return names;
}

}  // namespace

TEST(MarkovNameGeneratorTest, DefaultNamesAreLongCapitalisedAndNeverRepeat) {
    platform::Random::InitState(5);
    EXPECT_EQ(MarkovNameGenerator::NameSamples.size(), 220u);
    std::set<std::string> seen;
    // 300 distinct names are more than the 220 samples could supply by themselves, so some must be
    // newly built.
    for (int i = 0; i < 300; ++i) {
        std::string name = MarkovNameGenerator::GetName();
        ASSERT_GE(name.size(), 4u) << name;
        // The cast is needed because std::isupper has undefined behaviour for a negative char.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        for (std::size_t k = 1; k < name.size(); ++k)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(name[k]))) << name;
        EXPECT_TRUE(seen.insert(name).second) << "repeated " << name;
    }
}

TEST(MarkovNameGeneratorTest, SingleSampleGivesExactlyItsChainNamesThenRunsDry) {
    axe_test::ExpectWarning("MarkovNameGenerator: no new name after");
    platform::Random::InitState(1);
    LogCapture log;
    MarkovNameGenerator generator({"Anna"}, 1, 1);
    // Keys and followers are upper case whatever the sample's case. In ANNA the last A has no
    // follower, so the only letter after "A" is N; a key that does not occur gives '?'.
    EXPECT_EQ(generator.GetLetter("A"), 'N');
    EXPECT_EQ(generator.GetLetter("Z"), '?');

    // A->N, N->N and N->A, each name as long as the sample.
    const std::set<std::string> all{"Anan", "Anna", "Annn", "Nana", "Nann", "Nnan", "Nnna", "Nnnn"};
    // Starting at A, the second letter must be N, which leaves three endings: AN, NA and NN.
    // Starting at N gives five more names, eight in all.
    EXPECT_EQ(Drain(generator), all);
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "MarkovNameGenerator: no new name"));

    // Reset forgets the names already given, so a generator that had run dry can give one from the
    // same set again.
    generator.Reset();
    EXPECT_EQ(all.count(generator.GetNextName()), 1u);
}

TEST(MarkovNameGeneratorTest, SamplesSplitOnCommasAndShortOnesAreDropped) {
    axe_test::ExpectWarning("MarkovNameGenerator: no new name after");
    platform::Random::InitState(2);
    // Order 2 needs three letters: "Jo" cannot seed a chain.
    MarkovNameGenerator generator({" abc , Jo"}, 2, 1);
    // The blanks around " abc " are trimmed before the chain is built; otherwise the key "AB"
    // would not be the sample's start.
    EXPECT_EQ(generator.GetLetter("AB"), 'C');
    EXPECT_EQ(generator.GetLetter("JO"), '?');
    EXPECT_EQ(Drain(generator), (std::set<std::string>{"Abc"}));
}

TEST(MarkovNameGeneratorTest, NamesWithSpacesAreRebuiltWordByWord) {
    axe_test::ExpectWarning("MarkovNameGenerator: no new name after");
    platform::Random::InitState(4);
    // "A B" can only give "A B" itself, or " B" which becomes the single word "B".
    MarkovNameGenerator letters({"a b"}, 1, 1);
    EXPECT_EQ(Drain(letters), (std::set<std::string>{"A B", "B"}));

    MarkovNameGenerator words({"Mary Ann,Lee Roy"}, 1, 2);
    // The possible names are too many to list here, so each one is checked for form only: single
    // inner spaces, none at the ends, and a capital at the start of each word.
    for (const std::string& name : Drain(words)) {
        EXPECT_EQ(name.find("  "), std::string::npos) << name;
        // front() and back() need a non-empty string, which Drain guarantees.
        EXPECT_NE(name.front(), ' ') << name;
        EXPECT_NE(name.back(), ' ') << name;
        for (std::size_t k = 0; k < name.size(); ++k) {
            // k == 0 is tested first, so name[k - 1] is never read before the start of the string.
            bool wordStart = k == 0 || name[k - 1] == ' ';
            if (name[k] == ' ') continue;
            if (wordStart) {
                EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[k]))) << name;
            } else {
                EXPECT_TRUE(std::islower(static_cast<unsigned char>(name[k]))) << name;
            }
        }
    }
}

TEST(MarkovNameGeneratorTest, NoUsableSampleLogsAndGivesEmptyName) {
    axe_test::ExpectWarning("MarkovNameGenerator: no sample is long enough to make names from");
    LogCapture log;
    // Order 1 needs two letters, one as the key and one to follow it, so both "A" and the empty
    // sample are dropped and no chain exists.
    MarkovNameGenerator generator({"A", ""}, 1, 4);
    EXPECT_EQ(generator.GetNextName(), "");
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "MarkovNameGenerator"));
}
