/*
 * Drives a headless host through whole runs and checks quitting, frame time, fixed steps and the
 * silent audio device. Tests advance time themselves, by a given length per step, so results do
 * not hang on the speed of the machine. The fixture supplies a started host; tests that need other
 * options build their own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/application.h"
#include "platform/core/time.h"
#include "platform/host/headless_host.h"
#include "platform/io/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "tests/support/headless_test.h"

using namespace platform;

namespace {
// Stores a value only while quitting, so finding it in the next run proves both that the event
// arrived and that it was saved afterwards with no explicit Save.
struct QuitSaver : Script {
    void OnApplicationQuit() override { PlayerPrefs::SetString("saved at quit", std::to_string(Time::frameCount())); }
};
}  // namespace

class HostTest : public axe_test::HeadlessTest {};

TEST_F(HostTest, QuitDeliversTheEventAndSavesWhatItStoredForTheNextRun) {
    const auto dir = host->dataDir() / "run";
    {
        HeadlessHost::Options options;
        options.dataDir = dir;
        options.runBeforeFirstScene = false;
        // The inner scope destroys this host before the second one opens the same folder.
        HeadlessHost first(options);
        first.Start();
        GameObject::Create("Saver")->AddComponent<QuitSaver>();
        first.StepFrames(3);
        first.Quit();
        EXPECT_FALSE(first.isRunning());
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
    HeadlessHost::Options options;
    options.dataDir = dir;
    options.runBeforeFirstScene = false;
    HeadlessHost second(options);
    second.Start();
    // One more than the three frames stepped, so a change in how starting or quitting counts
    // frames breaks this value.
    EXPECT_EQ(PlayerPrefs::GetString("saved at quit"), "4");
}

TEST_F(HostTest, ApplicationQuitEndsTheRunAfterTheFrame) {
    Step();
    Application::Quit();
    Step();
    EXPECT_TRUE(host->isRunning());  // asked during the frame: the quit event comes with the next
    Step();
    EXPECT_FALSE(host->isRunning());
}

TEST_F(HostTest, FrameTimeIsCappedForGameTimeButNotForRealTime) {
    Step(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
    Time::SetTimeScale(0.5f);
    // 0.1 s at scale 0.5 is 0.05 s of game time.
    Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

namespace {
struct FixedCounter : Script {
    int fixed = 0;
    void FixedUpdate() override {
        ++fixed;
        // During a fixed step deltaTime reads as the fixed step, whatever the length of the frame
        // around it.
        EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
    }
};
}  // namespace

TEST_F(HostTest, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    auto* counter = GameObject::Create("Fixed")->AddComponent<FixedCounter>();
    Step(0.0f);  // Start
    host->AdvanceSeconds(1.0f, 1.0f / 60.0f);
    // One second of game time at 0.02 s a step is 50 steps; one more or less is allowed for the
    // remainder carried between frames.
    EXPECT_NEAR(counter->fixed, 50, 1);
    Time::SetTimeScale(0);
    const int before = counter->fixed;
    host->AdvanceSeconds(1.0f);
    EXPECT_EQ(counter->fixed, before);
}

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

TEST_F(HostTest, SilentSoundCardLetsAClipEndOnTime) {
    HeadlessHost::Options options;
    options.runBeforeFirstScene = false;
    options.audioDevice = true;
    // Destroys the fixture's host first. Assigning directly would construct the new host while the
    // old one still existed.
    host.reset();
    host = std::make_unique<HeadlessHost>(options);
    host->Start();
    auto clip = AudioClip::Create("beep", std::vector<float>(24000, 0.5f), 1, 48000);  // half a second
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    // 0.4 s is short of the clip's 0.5 s; the next 0.2 s reach 0.6 s and pass its end.
    host->AdvanceSeconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    host->AdvanceSeconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}
