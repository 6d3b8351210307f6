// The sound module as the game hears it: what the mixer plays, when, and how loud.

#include "framework/sounds/game_module_sound.h"

#include <gtest/gtest.h>

#include "framework/services/data_options.h"
#include "framework/sounds/game_sound_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "tests/support/log_expectations.h"
#include "tests/framework/sounds/sound_fixture.h"

namespace {

using platform::LogChannel;
using Quorvel::Game;
using Levels = std::vector<float>;

class GameModuleSoundTest : public axe_test::SoundTest {
protected:
    // Short effects A, B, C heard as 0.1, 0.2, 0.3; music tracks of constant level.
    void SetUp() override {
        SoundTest::SetUp();
        WriteClip("a", {{0.1f, 0.03f}});
        WriteClip("b", {{0.2f, 0.03f}});
        WriteClip("c", {{0.3f, 0.03f}});
        WriteClip("long", {{0.1f, 8.0f}});
        WriteClip("other", {{0.2f, 8.0f}});
        WriteClip("short", {{0.1f, 1.0f}});
        WriteClip("steps", {{0.05f, 0.5f}, {0.1f, 0.5f}});
    }
    void StartWithMusic(const std::string& startMusic) {
        WriteAsset(R"("startMusic": ")" + startMusic + R"(",
            "music": [{"_name": "long", "_type": 2, "_clips": ["long"]},
                      {"_name": "other", "_type": 2, "_clips": ["other"]},
                      {"_name": "short", "_type": 2, "_clips": ["short"]},
                      {"_name": "steps", "_type": 2, "_clips": ["steps"]}],
            "clips": [{"_name": "hit", "_type": 0, "_clips": ["a"]},
                      {"_name": "seq", "_type": 1, "_clips": ["a", "b", "c"]},
                      {"_name": "loop", "_type": 2, "_clips": ["a", "b", "c"]},
                      {"_name": "empty", "_type": 0, "_clips": []}])");
        Start();
    }
    void StartEffectsOnly() { StartWithMusic(""); }
    std::shared_ptr<Quorvel::DataOptions> Options() const { return Game::Options(); }
};

TEST_F(GameModuleSoundTest, EffectsCloserThanTheSpacingPlayOnlyTheFirstAlsoWhileTheGameIsPaused) {
    struct Case {
        float timeScale, gap;
        std::size_t heard;
    };
    for (const Case c : {Case{1, 0.05f, 1}, Case{1, 0.15f, 2}, Case{0, 0.05f, 1}, Case{0, 0.15f, 2}}) {
        StartEffectsOnly();
        platform::Time::SetTimeScale(c.timeScale);
        Run(0.2f);
        EXPECT_FLOAT_EQ(module->Play("hit"), 0.03f);
        Run(c.gap);
        EXPECT_FLOAT_EQ(module->Play("hit"), 0.03f);  // a dropped play still answers the length
        Run(0.2f);
        EXPECT_EQ(Bursts().size(), c.heard) << "time scale " << c.timeScale << ", " << c.gap << " s apart";
        TearDown();
        SetUp();
    }
}

TEST_F(GameModuleSoundTest, MutedEffectsAnswerTheLengthPlayNothingAndLeaveTheSpacingAlone) {
    StartEffectsOnly();
    Run(0.2f);
    module->Play("hit");
    Run(0.05f);
    Options()->SetSoundMute(true);
    Run(0.02f);
    EXPECT_FLOAT_EQ(module->Play("hit"), 0.03f);
    Run(0.02f);
    Options()->SetSoundMute(false);
    Run(0.02f);
    // 0.11 s after the last play that was heard: the muted request did not count.
    module->Play("hit");
    Run(0.2f);
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_NEAR(bursts[1].start - bursts[0].start, 0.11f, 0.02f);
}

TEST_F(GameModuleSoundTest, OrderedEntriesPlayTheirClipsInTurn) {
    struct Case {
        const char* entry;
        Levels order;
    };
    for (const Case& c : {Case{"seq", {0.1f, 0.2f, 0.3f, 0.3f}}, Case{"loop", {0.1f, 0.2f, 0.3f, 0.1f}}}) {
        StartEffectsOnly();
        Run(0.2f);
        for (int i = 0; i < 4; ++i) {
            module->Play(c.entry);
            Run(0.5f);
        }
        EXPECT_EQ(LevelsOf(Bursts()), c.order) << c.entry;
        TearDown();
        SetUp();
    }
}

TEST_F(GameModuleSoundTest, ConsistentOrderStartsAgainAfterAPauseOrAReset) {
    StartEffectsOnly();
    Run(0.2f);  // effects in the first spacing after launch are dropped like any other
    module->Play("seq");
    Run(0.5f);
    module->Play("seq");
    Run(2.9f);  // 2.9 s after the last request: still in order
    module->Play("seq");
    Run(3.2f);  // more than 3 s: from the start
    module->Play("seq");
    Run(0.5f);
    module->Play("seq");
    Run(0.5f);
    module->ResetConsistentClip("seq");
    module->Play("seq");
    Run(0.5f);
    EXPECT_EQ(LevelsOf(Bursts()), (Levels{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.1f}));
}

TEST_F(GameModuleSoundTest, DelayedPlayWaitsInGameTimeWithTheClipChosenAtTheRequest) {
    StartEffectsOnly();
    Run(0.2f);
    EXPECT_FLOAT_EQ(module->Play("seq", 0.5f), 0.03f);  // takes A now
    platform::Time::SetTimeScale(0);
    Run(1.0f);
    EXPECT_TRUE(Bursts().empty());
    platform::Time::SetTimeScale(1);
    module->Play("seq");  // B, at once
    Run(0.3f);
    EXPECT_EQ(LevelsOf(Bursts()), Levels{0.2f});
    Run(0.3f);
    const auto bursts = Bursts();
    EXPECT_EQ(LevelsOf(bursts), (Levels{0.2f, 0.1f}));
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_NEAR(bursts[1].start - bursts[0].start, 0.5f, 0.03f);
}

TEST_F(GameModuleSoundTest, UnknownNamesAndEmptyEntriesWarnAndAnswerNothing) {
    axe_test::ExpectWarning("Sound nope not found");
    axe_test::ExpectWarning("Sound  not found");
    axe_test::ExpectWarning("Clip empty not found");
    axe_test::ExpectWarning("Music sound nope not found");
    axe_test::ExpectWarning("Music sound empty not found");
    StartEffectsOnly();
    EXPECT_EQ(module->Play("nope"), 0.0f);
    EXPECT_EQ(module->Play("nope", 0.5f), 0.0f);
    EXPECT_EQ(module->Play(""), 0.0f);
    EXPECT_EQ(module->Play("empty"), 0.0f);
    EXPECT_EQ(module->Get("nope"), nullptr);
    module->ResetConsistentClip("nope");
    module->PlayMusic("nope");
    module->PlayMusic("empty");  // an effect's name is no music
    Run(0.3f);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(log->Count(LogChannel::Warning, "Sound nope not found "), 3);
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "Sound  not found "));
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "Clip empty not found "));
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "Music sound nope not found "));
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "Music sound empty not found "));
}

TEST_F(GameModuleSoundTest, StartMusicPlaysAtStartUpAndRestartsAfterItEndsOnGameTime) {
    StartWithMusic("short");
    EXPECT_EQ(module->music(), "short");
    Run(3.0f);
    auto bursts = Bursts();
    ASSERT_GE(bursts.size(), 2u);
    EXPECT_NEAR(bursts[0].start, 0.0f, 0.02f);
    // It ended after 1 s; the once-a-second check started it again.
    EXPECT_GT(bursts[1].start, 1.0f);
    EXPECT_LT(bursts[1].start, 2.2f);

    // While the game's time stands still the restart waits for it.
    Run(0.5f);  // into the second play
    platform::Time::SetTimeScale(0);
    Forget();
    Run(3.0f);
    EXPECT_EQ(Bursts().size(), 1u);  // the rest of the playing track, nothing after it
    EXPECT_FALSE(module->musicSource()->isPlaying());
    platform::Time::SetTimeScale(1);
    Forget();
    Run(1.2f);
    ASSERT_EQ(Bursts().size(), 1u);
    EXPECT_TRUE(module->musicSource()->isPlaying());
}

TEST_F(GameModuleSoundTest, StopMusicFadesOnRealTimeWhileTheGameIsPaused) {
    StartWithMusic("long");
    Run(0.5f);
    platform::Time::SetTimeScale(0);
    Forget();
    module->StopMusic(2.0f);
    Run(2.2f);
    EXPECT_NEAR(LevelAt(0.05f), 0.1f, 0.01f);
    EXPECT_NEAR(LevelAt(1.0f), 0.05f, 0.01f);
    EXPECT_LT(LevelAt(1.8f), 0.015f);
    EXPECT_LT(LevelAt(2.15f), 1e-3f);
    EXPECT_FALSE(module->musicSource()->isPlaying());
    EXPECT_EQ(module->music(), "");
    // Stopped on purpose: no restart once the game runs again.
    platform::Time::SetTimeScale(1);
    Forget();
    Run(2.5f);
    EXPECT_TRUE(Bursts().empty());
}

TEST_F(GameModuleSoundTest, StopMusicAtOnceSilencesButLeavesTheSourceRunningAndAnOptionsChangeKeepsItSilent) {
    StartWithMusic("long");
    Run(0.3f);
    module->StopMusic();
    Forget();
    Run(0.5f);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_TRUE(module->musicSource()->isPlaying());
    Options()->SetSoundVolume(0.8f);  // volumes are applied again
    Run(0.5f);
    EXPECT_TRUE(Bursts().empty());
}

TEST_F(GameModuleSoundTest, PlayMusicKeepsTheSameTrackAndSwitchesToAnotherWithAFade) {
    StartWithMusic("long");
    Run(0.5f);
    Forget();
    module->PlayMusic("long", 1.0f);
    Run(0.3f);
    EXPECT_NEAR(LevelAt(0.15f), 0.1f, 0.005f);  // no dip: the same track goes on

    Forget();
    module->PlayMusic("other", 1.0f);
    Run(1.5f);
    EXPECT_NEAR(LevelAt(0.25f), 0.05f, 0.015f);  // the old track halfway out
    EXPECT_LT(LevelAt(0.5f), 0.02f);
    EXPECT_NEAR(LevelAt(0.8f), 0.1f, 0.03f);  // the new one on its way up
    EXPECT_NEAR(LevelAt(1.3f), 0.2f, 0.005f);
    EXPECT_EQ(module->music(), "other");
}

TEST_F(GameModuleSoundTest, OptionsChangesReachTheMusicAndUnmutingStartsTheTrackAgain) {
    StartWithMusic("steps");
    Options()->SetMusicVolume(0.5f);
    Run(0.2f);
    EXPECT_NEAR(LevelAt(0.15f), 0.025f, 0.003f);

    Options()->SetMusicMute(true);
    Run(3.0f);  // the track ends muted; the restart finds the music muted and only loads it
    EXPECT_FALSE(module->musicSource()->isPlaying());
    Forget();
    Run(1.5f);
    EXPECT_TRUE(Bursts().empty());

    Forget();
    Options()->SetMusicMute(false);
    Run(0.3f);
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_LT(bursts[0].start, 0.05f);
    EXPECT_NEAR(LevelAt(0.1f), 0.025f, 0.003f);  // from the start of the track, at the new volume
}

TEST_F(GameModuleSoundTest, MusicMutedInTheSavedOptionsIsLoadedSilentAndStartsOnUnmute) {
    StartWithMusic("long");
    Options()->SetMusicMute(true);
    host->Quit();  // saves the options
    module.reset();
    host.reset();

    Start();  // a later launch over the same data folder
    Run(1.5f);
    EXPECT_EQ(module->music(), "long");
    EXPECT_FALSE(module->musicSource()->isPlaying());
    EXPECT_TRUE(Bursts().empty());
    Forget();
    Options()->SetMusicMute(false);
    Run(0.2f);
    EXPECT_NEAR(LevelAt(0.1f), 0.1f, 0.005f);
}

}  // namespace
