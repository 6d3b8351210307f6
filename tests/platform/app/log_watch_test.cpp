// The test programs' log watch: a test fails on an error or warning it did not declare.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

namespace {

using platform::Debug;

// The failure is itself the expected result: the macro passes only if its block raises exactly one
// non-fatal failure with the given text. VerifyLogSoFar makes the watch judge inside the block; at
// the end of the test the failure would come too late to be caught. The console is off while
// logging, so expected lines do not clutter the output.
TEST(LogWatch, UndeclaredErrorsAndWarningsFailTheTestWithTheLine) {
    EXPECT_NONFATAL_FAILURE(
        {
            Debug::SetConsoleEnabled(false);
            Debug::LogError("Widget: cannot read 'a.json'");
            Debug::SetConsoleEnabled(true);
            axe_test::VerifyLogSoFar();
        },
        "error: Widget: cannot read 'a.json'");
    EXPECT_NONFATAL_FAILURE(
        {
            Debug::SetConsoleEnabled(false);
            Debug::LogWarning("Widget: size -1 out of range");
            Debug::SetConsoleEnabled(true);
            axe_test::VerifyLogSoFar();
        },
        "warning: Widget: size -1 out of range");
}

// There is no verify call here, so the watch judges at the end of the test. One declaration covers
// both "cannot read" errors.
TEST(LogWatch, DeclaredLinesPassAndInfoLinesAreNotWatched) {
    axe_test::ExpectError("cannot read");
    axe_test::ExpectWarning("out of range");
    Debug::SetConsoleEnabled(false);
    Debug::LogError("Widget: cannot read 'a.json'");
    Debug::LogError("Widget: cannot read 'b.json'");
    Debug::LogWarning("Widget: size -1 out of range");
    Debug::Log("Widget: loaded");
    Debug::SetConsoleEnabled(true);
}

// The declared warning comes and is accepted, but the error with the same words is not covered by
// it. A declaration that nothing matches is a failure too.
TEST(LogWatch, ADeclarationIsOnlyForItsChannelAndMustBeMet) {
    EXPECT_NONFATAL_FAILURE(
        {
            axe_test::ExpectWarning("cannot read");
            Debug::SetConsoleEnabled(false);
            Debug::LogWarning("Widget: cannot read 'a.json'; using defaults");
            Debug::LogError("Widget: cannot read 'a.json'");
            Debug::SetConsoleEnabled(true);
            axe_test::VerifyLogSoFar();
        },
        "error: Widget: cannot read");
    EXPECT_NONFATAL_FAILURE(
        {
            axe_test::ExpectError("never logged");
            axe_test::VerifyLogSoFar();
        },
        "containing \"never logged\", none came");
}

}  // namespace
