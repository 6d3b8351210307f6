#pragma once
// The real game on the headless host: the framework starts from the shipped start-up asset and
// loads the game scene; the test then drives rounds frame by frame.

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "tests/support/temp_dir.h"

namespace axe_test {

class RoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr float kFrame = 1.0f / 60.0f;
    void Step(float seconds = kFrame) { host->Step(seconds); }
    void StepFrames(int n, float seconds = kFrame) { host->StepFrames(n, seconds); }
    /// Steps whole frames until `seconds` of frame time have passed.
    void StepSeconds(float seconds) { host->AdvanceSeconds(seconds, kFrame); }

    /// Options for the host; a test may change them before calling StartGameScene.
    platform::HeadlessHost::Options options;
    /// Starts the host and steps until the game scene is activated. Called by SetUp unless the
    /// test sets `startInSetUp` false in its constructor.
    void StartGameScene();
    bool startInSetUp = true;

    axetest::TempDir dataDir;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
};

}  // namespace axe_test
