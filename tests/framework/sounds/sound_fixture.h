#pragma once
// The framework started as the engine runs it, with a sound asset and sound files written by the
// test, and every sample the mixer plays kept so a test can check what was heard and when.
// Clips are constant levels, so a heard level names the clip (and the volume it played at).

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/core/game.h"
#include "framework/sounds/game_module_sound.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "tests/support/temp_dir.h"

namespace axe_test {

class SoundTest : public ::testing::Test {
protected:
    static constexpr int kRate = platform::HeadlessHost::kAudioRate;

    void SetUp() override;
    void TearDown() override;

    /// A mono WAV in the test's sound folder: each (level, seconds) piece in turn.
    void WriteClip(const std::string& name, const std::vector<std::pair<float, float>>& pieces);
    /// The sound asset, given the fields after its type.
    void WriteAsset(const std::string& fields);
    /// Starts the engine and runs frames until the framework is awake; then forgets what was heard.
    void Start();
    void Run(float seconds) { host->AdvanceSeconds(seconds); }
    /// Seconds heard since Start (or the last Forget).
    float Now() const { return static_cast<float>(heard.size()) / kRate; }
    void Forget() { heard.clear(); }

    /// Mean level heard over 20 ms around `t` seconds.
    float LevelAt(float t) const;
    struct Burst {
        float start = 0;  // seconds
        float level = 0;  // the level in its middle
    };
    /// Stretches of sound separated by at least 2 ms of silence.
    std::vector<Burst> Bursts() const;
    static std::vector<float> LevelsOf(const std::vector<Burst>& bursts);

    axetest::TempDir dir;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
    std::shared_ptr<Quorvel::Sounds::GameModuleSound> module;
    std::vector<float> heard;  // left channel
};

}  // namespace axe_test
