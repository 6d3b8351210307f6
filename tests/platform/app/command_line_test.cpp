/*
 * Checks the option parser: each test registers options with callbacks, parses argument lists and
 * compares the result, the error text and what the callbacks stored. A callback gets a value only
 * after it has passed the option's own check, so refused input leaves the stored variables alone.
 * One parser serves many Parse calls, each of which sets the error anew.
 */
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

using platform::CommandLine;

namespace {

// Puts a program name in front, as in argv, where the first entry is not an option.
bool Parse(CommandLine& cl, std::vector<const char*> args) {
    args.insert(args.begin(), "prog");
    return cl.Parse(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(CommandLine, WholeNumbersAndSecondsAreReadInTheirRangesOnly) {
    long long n = -1;
    double s = -1, dt = -1;
    CommandLine cl("prog");
    cl.AddWholeNumber("count", "N", "how many", 1, 10, [&](long long v) { n = v; });
    // The bool says whether the lower bound itself is allowed: 0 is a valid wait but not a valid
    // dt. An infinite upper bound means no limit, yet the word "inf" is still refused as a value.
    cl.AddSeconds("wait", "how long", 0, true, std::numeric_limits<double>::infinity(), [&](double v) { s = v; });
    cl.AddSeconds("dt", "a step", 0, false, 1, [&](double v) { dt = v; });
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* error;
    };
    // "-0.5" after "--wait" is taken as its value despite the dash, so the error is about the
    // range and not about a missing value.
    const Case cases[] = {
        {{"--count", "10"}, true, ""},
        {{"--count=1"}, true, ""},
        {{"--count", "0"}, false, "--count: needs a whole number, 1 to 10"},
        {{"--count", "11"}, false, "--count: needs a whole number, 1 to 10"},
        {{"--count", "3.5"}, false, "--count: needs a whole number, 1 to 10"},
        {{"--count", "ten"}, false, "--count: needs a whole number, 1 to 10"},
        {{"--wait", "0"}, true, ""},
        {{"--wait", "-0.5"}, false, "--wait: needs seconds from 0"},
        {{"--wait", "inf"}, false, "--wait: needs seconds from 0"},
        {{"--dt", "1"}, true, ""},
        {{"--dt", "0"}, false, "--dt: needs seconds above 0, at most 1"},
        {{"--dt", "1.5"}, false, "--dt: needs seconds above 0, at most 1"},
        {{"--dt"}, false, "option '--dt' needs a value (S)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args[0]) + (c.args.size() > 1 ? std::string(" ") + c.args[1] : ""));
        EXPECT_EQ(Parse(cl, c.args), c.ok);
        // An accepted line must leave an empty error, also right after a refused one.
        EXPECT_EQ(cl.error(), c.error);
    }
    // The last accepted values remain: 10 and then 1 were stored, and the four refused counts
    // after them changed nothing.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(dt, 1);
}

TEST(CommandLine, DashHIsHelpAndTheUsageSaysWhatTheProgramIsAndListsTheKeys) {
    CommandLine cl("prog", "a test program");
    cl.AddKey("F11", "full screen");
    cl.AddKey("Esc", "back");
    EXPECT_TRUE(Parse(cl, {"-h"}));
    EXPECT_TRUE(cl.helpAsked());
    std::ostringstream usage;
    cl.PrintUsage(usage);
    const std::string text = usage.str();
    EXPECT_EQ(text.substr(0, text.find('\n')), "prog: a test program");
    EXPECT_NE(text.find("-h, --help"), std::string::npos);
    EXPECT_NE(text.find("keys:\n  F11"), std::string::npos);
    EXPECT_NE(text.find("full screen\n  Esc"), std::string::npos);
    // A second parser, so that the help request above has no part in the result.
    CommandLine other("prog");
    EXPECT_FALSE(Parse(other, {"-x"}));
    EXPECT_EQ(other.error(), "unknown option '-x'");
}

TEST(CommandLine, AListTakesEveryValueUpToTheNextOptionAndNeedsOne) {
    std::vector<std::string> files;
    bool flag = false;
    CommandLine cl("prog");
    // Called once for each value. A returned text refuses the value and becomes the error after
    // "--merge: "; an empty one accepts it.
    cl.AddList("merge", "FILES...", "files", [&](const std::string& v) {
        files.push_back(v);
        return v == "bad" ? std::string("not this one") : std::string();
    });
    cl.Add("flag", "", "a flag", [&](const std::string&) {
        flag = true;
        return std::string();
    });
    EXPECT_TRUE(Parse(cl, {"--merge", "a", "b", "c", "--flag"}));
    EXPECT_EQ(files, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(flag);

    files.clear();
    // The "=" form gives the list its value too.
    EXPECT_TRUE(Parse(cl, {"--merge=one"}));
    EXPECT_EQ(files, std::vector<std::string>{"one"});

    // The next option ends the list at once, so it has no value, and "--flag" is not taken for a
    // file name.
    EXPECT_FALSE(Parse(cl, {"--merge", "--flag"}));
    EXPECT_EQ(cl.error(), "option '--merge' needs a value (FILES...)");
    EXPECT_FALSE(Parse(cl, {"--merge"}));
    // "a" has been handed over by the time "bad" fails: a failed parse does not take back earlier
    // callbacks.
    EXPECT_FALSE(Parse(cl, {"--merge", "a", "bad"}));
    EXPECT_EQ(cl.error(), "--merge: not this one");
}

TEST(CommandLine, FlagsFileNamesAndNumbersTakeOnlyWhatTheyAreFor) {
    bool flag = false;
    std::string file;
    double x = -1;
    CommandLine cl("prog");
    cl.AddFlag("quiet", "say less", [&] { flag = true; });
    cl.AddFileName("out", "FILE", "where to write", [&](const std::string& v) { file = v; });
    cl.AddNumber("skill", "S", "from 0 to 1", 0, 1, [&](double v) { x = v; });
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Being empty is an error for a file name in both spellings. A number must use up the whole
    // word, so "0.5x" fails, and "nan" lies in no range.
    const Case cases[] = {
        {{"--quiet=yes"}, "option '--quiet' takes no value"},
        {{"--out", ""}, "--out: needs a file name"},
        {{"--out="}, "--out: needs a file name"},
        {{"--skill", "1.5"}, "--skill: needs a number from 0 to 1"},
        {{"--skill", "-0.1"}, "--skill: needs a number from 0 to 1"},
        {{"--skill", "nan"}, "--skill: needs a number from 0 to 1"},
        {{"--skill", "0.5x"}, "--skill: needs a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args[0]) + (c.args.size() > 1 ? std::string(" ") + c.args[1] : ""));
        EXPECT_FALSE(Parse(cl, c.args));
        EXPECT_EQ(cl.error(), c.error);
    }
    // Still the starting values: not one callback ran for the refused lines.
    EXPECT_FALSE(flag);
    EXPECT_EQ(file, "");
    EXPECT_EQ(x, -1);
    // The upper bound 1 belongs to the range.
    EXPECT_TRUE(Parse(cl, {"--quiet", "--out=a.png", "--skill", "1"}));
    EXPECT_TRUE(flag);
    EXPECT_EQ(file, "a.png");
    EXPECT_EQ(x, 1);
}
