#pragma once
// Every test runs with the log watched: an error or warning line the test did not declare fails
// it, with the line in the failure message. A test declares the lines it provokes:
//
//     axe_test::ExpectLog(platform::LogChannel::Error, "cannot read");
//
// A declared fragment must show up in at least one line of its channel before the test ends, so
// a declaration is itself a check. Lines logged outside a test (static setup) are not watched.

#include <string_view>

#include "platform/app/debug.h"

namespace axe_test {

/// Every line of `channel` containing `fragment` is expected in the running test, and at least
/// one must appear before it ends. Info lines are never checked; declaring one is an error.
void ExpectLog(platform::LogChannel channel, std::string_view fragment);
inline void ExpectError(std::string_view fragment) { ExpectLog(platform::LogChannel::Error, fragment); }
inline void ExpectWarning(std::string_view fragment) { ExpectLog(platform::LogChannel::Warning, fragment); }

/// Checks the lines and declarations so far now, as the end of the test would, and forgets them.
void VerifyLogSoFar();

/// Installs the watch on every test of the program; called once by the test programs' main.
void WatchLogInEveryTest();

}  // namespace axe_test
