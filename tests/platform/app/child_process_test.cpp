/*
 * Checks what comes back from a child process: Run waits for the program and returns its exit
 * code, or -1 with a reason in the error string, and Start gives no value when the program cannot
 * be started. A ChildProgram is filled in as arguments, working folder and output file; the last
 * two may be empty.
 */
#include "platform/app/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

using platform::ChildProcess;
using platform::ChildProgram;

namespace {

TEST(ChildProcessTest, ExitCodesComeBackAndASignalIsNoExitCode) {
    std::string error;
    EXPECT_EQ(ChildProcess::Run({{"sh", "-c", "exit 0"}, {}, {}}, error), 0);
    EXPECT_EQ(ChildProcess::Run({{"sh", "-c", "exit 3"}, {}, {}}, error), 3);
    // $$ is the shell's own process number, so it kills itself and leaves no exit code.
    EXPECT_EQ(ChildProcess::Run({{"sh", "-c", "kill -9 $$"}, {}, {}}, error), -1);
    EXPECT_NE(error.find("signal"), std::string::npos) << error;
}

TEST(ChildProcessTest, ArgumentsReachTheProgramAsGivenInItsFolderWithItsOutputInAPrivateFile) {
    axetest::TempDir dir;
    const std::string hostile = "a;b $(touch pwned) `id` 'q' \"d\" > x";
    std::string error;
    // The "sh" after the script becomes $0. printf repeats its format for each remaining argument,
    // so the empty one still leaves a "|" of its own, hence the "||" expected below.
    ASSERT_EQ(ChildProcess::Run({{"sh", "-c", "pwd; printf '%s|' \"$@\"; echo oops >&2", "sh", hostile, ""}, dir.path(), dir / "out.log"},
                                error),
              0)
        << error;
    EXPECT_EQ(dir.Read("out.log"), std::filesystem::canonical(dir.path()).string() + "\n" + hostile + "||oops\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    struct stat st {};
    ASSERT_EQ(stat((dir / "out.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ChildProcessTest, WhatCannotStartSaysWhy) {
    axetest::TempDir dir;
    struct Case {
        ChildProgram program;
        std::string says;
    };
    const Case cases[] = {
        {{{"no-such-program-anywhere"}, {}, {}}, "could not start no-such-program-anywhere"},
        {{{}, {}, {}}, "no program named"},
        {{{"true"}, dir / "missing-folder", {}}, "could not start true"},
        {{{"true"}, {}, dir / "missing-folder" / "out.log"}, "could not start true"},
    };
    // The reason must be the same kind of failure for Start and Run.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ChildProcess::Start(c.program, error).has_value()) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(ChildProcess::Run(c.program, error), -1);
    }
}

}  // namespace
