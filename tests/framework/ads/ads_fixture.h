#pragma once
// The framework started as the engine runs it with an ads asset and network assets written by
// the test, driven frame by frame on real time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ads/game_module_ads.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "tests/framework/ads/scripted_ads_network.h"
#include "tests/support/temp_dir.h"

namespace axe_test {

class AdsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    /// The ads asset, given the fields after its type.
    void WriteAds(const std::string& fields);
    /// A scripted network asset named `name`.
    void WriteNetwork(const std::string& name, int order, bool ready = true);
    /// Starts the engine (again, over the same data folder) and runs until the framework is awake.
    void Start();
    /// Ends the run as a player closing the game does: the records are saved.
    void Stop();
    void Run(float seconds) { host->AdvanceSeconds(seconds, kFrame); }
    void Step() { host->Step(kFrame); }

    /// The module's copy of the scripted network at `index` of its list.
    ScriptedAdsNetwork& Network(std::size_t index = 0);
    /// Info and warning lines that contain the fragment.
    int Lines(std::string_view fragment) const {
        return log->Count(platform::LogChannel::Info, fragment) + log->Count(platform::LogChannel::Warning, fragment);
    }

    axetest::TempDir dir;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
    std::shared_ptr<Quorvel::Ads::GameModuleAds> module;
};

}  // namespace axe_test
