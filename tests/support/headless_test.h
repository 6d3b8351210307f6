#pragma once
// Base fixture for behaviour tests: a fresh headless engine with an empty scene and the log
// captured (kept off the console). Scenes and BeforeFirstScene functions registered by a test
// are forgotten after it. As in every test, an error or warning line the test did not declare
// with ExpectError/ExpectWarning (log_expectations.h) fails it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "tests/support/log_expectations.h"

namespace axe_test {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Frame time used by Step() unless told otherwise.
    static constexpr float kFrame = 1.0f / 60.0f;
    void Step(float seconds = kFrame) { host->Step(seconds); }
    void StepFrames(int n, float seconds = kFrame) { host->StepFrames(n, seconds); }

    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
};

/// A list that lifecycle hooks append to, compared against one expected sequence.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    /// The calls so far, then forgets them.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

}  // namespace axe_test
