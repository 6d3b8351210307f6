#pragma once
// The real game on the headless host: the framework starts from the shipped start-up asset and
// loads the game scene; the test then drives rounds frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "tests/support/temp_dir.h"

namespace axe_test {

/// Rounds run without an ad network unless a test sets one (DataAds::SetNetworksOverride after
/// SetUp): no video is ever ready, so a fallen home goes straight to game over.
class RoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr float kFrame = 1.0f / 60.0f;
    void Step(float seconds = kFrame) { host->Step(seconds); }
    void StepFrames(int n, float seconds = kFrame) { host->StepFrames(n, seconds); }
    /// Steps whole frames until `seconds` of frame time have passed.
    void StepSeconds(float seconds) { host->AdvanceSeconds(seconds, kFrame); }

    /// Where the main camera shows a world point, in the host's pixels (from the bottom-left).
    glm::vec2 ScreenOf(glm::vec3 world) const;
    /// A mouse drag through the event system: pressed at the first point, moved through the
    /// others one frame each, released at the last one when `release` is true.
    void DragThrough(const std::vector<glm::vec2>& points, bool release = true);
    /// DragThrough the screen places of world points.
    void DragOver(const std::vector<glm::vec3>& world, bool release = true);

    /// Options for the host; a test may change them before calling StartGameScene.
    platform::HeadlessHost::Options options;
    /// Starts the host and steps until the game scene is activated. Called by SetUp unless the
    /// test sets `startInSetUp` false in its constructor.
    void StartGameScene();
    bool startInSetUp = true;
    /// The player answered the ads consent question in an earlier run (declined personalised
    /// ads), so its window does not cover the field. Off for tests of that window.
    bool consentAnswered = true;

    axetest::TempDir dataDir;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
};

}  // namespace axe_test
