// The sound asset read from its file: clips named by their sound files, bad files and the
// shipped asset with the game's sounds.

#include "framework/sounds/data_game_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/io/resources.h"
#include "tests/support/log_expectations.h"
#include "tests/framework/sounds/sound_fixture.h"

namespace {

using platform::LogChannel;
using Quorvel::Sounds::DataGameSound;
using Quorvel::Sounds::GameSoundClip;

// Loads the sound asset both directly through Resources and by starting the module, and checks the
// entries that come out.
class DataGameSoundTest : public axe_test::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Two of the tests load the asset without calling Start, so its type is registered here
        // and not left to the framework.
        platform::Resources::RegisterType<DataGameSound>();
    }
    // Returns the first entry with that name, or nullptr. The pointer goes into the vector, so it
    // is good only while the asset lives and its list is unchanged.
    static const GameSoundClip* Find(const std::vector<GameSoundClip>& entries, const std::string& name) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const GameSoundClip& e) { return e.name() == name; });
        return it == entries.end() ? nullptr : &*it;
    }
};

TEST_F(DataGameSoundTest, EntriesGetTheirSoundFilesAndLoseOnlyTheOnesThatCannotBeRead) {
    axe_test::ExpectError("AudioClipLibrary: no clip");
    axe_test::ExpectError("no fmt chunk");
    axe_test::ExpectError("invalid clip name");
    WriteClip("a", {{0.1f, 0.03f}});
    WriteClip("b", {{0.2f, 0.05f}});
    // The RIFF and WAVE marks are where a reader looks for them, so the failure comes later, at
    // the absent fmt chunk.
    dir.Write("sounds/broken.wav", "RIFF....WAVEnot really");
    WriteAsset(R"("startMusic": "theme", "music": [{"_name": "theme", "_type": 2, "_volume": 0.5, "_clips": ["b"]}],
        "ConsistentResetTime": 2, "DelayBetweenClips": 0.25,
        "clips": [{"_name": "hit", "_type": 1, "_volume": 0.7, "_clips": ["a", "missing", "broken", "../Resources/x", "nul\u0000in\\it", "b"]}])");

    auto asset = platform::Resources::Load<DataGameSound>("DataGameSound");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->startMusic, "theme");
    EXPECT_FLOAT_EQ(asset->ConsistentResetTime, 2);
    EXPECT_FLOAT_EQ(asset->DelayBetweenClips, 0.25f);
    const GameSoundClip* hit = Find(asset->clips, "hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->type(), Quorvel::Sounds::GameSoundType::Consistent);
    EXPECT_FLOAT_EQ(hit->volume(), 0.7f);
    // Asserted, not expected, because the indexing below needs both clips.
    ASSERT_EQ(hit->clips().size(), 2u);
    EXPECT_EQ(hit->clips()[0]->name(), "a");
    EXPECT_EQ(hit->clips()[1]->name(), "b");
    // Compares the clip handles, not their contents: "b" named by the music and by the effect has
    // to be the same object.
    EXPECT_EQ(asset->music.at(0).clips().at(0), hit->clips()[1]);  // one file, one clip
    EXPECT_TRUE(log->Contains(LogChannel::Error, "AudioClipLibrary: no clip 'missing'"));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "broken.wav"));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "AudioClipLibrary: invalid clip name '../Resources/x'"));
    // After the C++ escapes, the logged text is nul\x00in\\it: the NUL is spelled out and the
    // single backslash is doubled.
    EXPECT_TRUE(log->Contains(LogChannel::Error, "AudioClipLibrary: invalid clip name 'nul\\x00in\\\\it'"));  // escaped, not raw
}

TEST_F(DataGameSoundTest, WithoutItsSoundFilesTheModuleStillStartsAndReportsEachMissingClip) {
    axe_test::ExpectError("AudioClipLibrary: no clip");
    axe_test::ExpectWarning("Music clip theme not found");
    axe_test::ExpectWarning("Clip hit not found");
    // Both entries lose their one clip, so they exist by name but have nothing to play.
    WriteAsset(R"("startMusic": "theme", "music": [{"_name": "theme", "_type": 2, "_clips": ["gone"]}],
        "clips": [{"_name": "hit", "_type": 0, "_clips": ["gone too"]}])");
    Start();
    EXPECT_TRUE(log->Contains(LogChannel::Error, "AudioClipLibrary: no clip 'gone'"));
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "Music clip theme not found "));
    // The entry is found but empty, so the answer is a length of zero and a warning, not a
    // failure.
    EXPECT_EQ(module->Play("hit"), 0.0f);
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "Clip hit not found "));
    Run(0.5f);
    EXPECT_TRUE(Bursts().empty());
}

// The shipped sounds: every name the game plays, each file readable, audible and unclipped, the
// clips of an entry told apart, and the effects above the music.
TEST_F(DataGameSoundTest, ShippedAssetHoldsEveryGameSoundAndTheMusicLoop) {
    // Replaces the temporary folders set up by the fixture, and has to come before Load, which
    // reads the asset and its clips.
    platform::Resources::SetRoot(AXE_ASSETS_DIR "/Resources");
    platform::AudioClipLibrary::SetRoot(AXE_ASSETS_DIR "/sounds");
    auto asset = platform::Resources::Load<DataGameSound>("DataGameSound");
    ASSERT_TRUE(asset);
    // The empty text matches any message, so this counts all errors logged so far, including those
    // from loading the clips.
    EXPECT_EQ(log->Count(LogChannel::Error, ""), 0) << "every named sound file reads";

    for (const char* name : {"MetallImpact", "BarricadeImpact", "FadeoutEnemy", "ExplosionEnemy", "AnnigilationEnemy",
                             "SpawnBarricade", "click", "LaserShot", "ExplosionHome", "HomeHit", "AxeWhoosh", "ShieldHit",
                             "WindowOpen", "AxeReady", "AxeBusy", "HomeAlarm"}) {
        const GameSoundClip* entry = Find(asset->clips, name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_FALSE(entry->clips().empty()) << name;
    }

    // startMusic has to name an entry of the music list; an effect of the same name would not do.
    const GameSoundClip* music = Find(asset->music, asset->startMusic);
    ASSERT_NE(music, nullptr);
    ASSERT_FALSE(music->clips().empty());
    auto peakOf = [](const platform::AudioClip& clip) {
        float peak = 0;
        for (float s : clip.data()) peak = std::max(peak, std::fabs(s));
        return peak;
    };
    // Sums in double because a track of 30 s or more has so many samples that a float total would
    // lose the small squares.
    auto rmsOf = [](const platform::AudioClip& clip) {
        double sum = 0;
        for (float s : clip.data()) sum += double(s) * s;
        return static_cast<float>(std::sqrt(sum / double(clip.data().size())));
    };
    const auto& track = *music->clips()[0];
    EXPECT_GE(track.length(), 30.0f);
    // Effects are compared with the music as it is heard, so the entry's volume is applied to both
    // the peak and the average level.
    const float musicPeak = peakOf(track) * music->volume();
    const float musicRms = rmsOf(track) * music->volume();
    EXPECT_GT(musicRms, 0.02f) << "the music is heard";

    std::set<const platform::AudioClip*> seen;
    for (const auto& entry : asset->clips) {
        for (std::size_t i = 0; i < entry.clips().size(); ++i) {
            const auto& clip = *entry.clips()[i];
            seen.insert(&clip);
            // For example, with a music peak of 0.3, a clip peaking at 0.8 passes at volume 0.8
            // (0.64 + 0.3 = 0.94) and fails at volume 1 (1.1). The lower bound is four times the
            // music's RMS, so an RMS of 0.05 asks for more than 0.2.
            const float peak = peakOf(clip);
            EXPECT_GT(peak, 0.1f) << clip.name();
            EXPECT_LT(peak, 0.99f) << clip.name() << " clips";
            // Over the loudest moment of the music, an effect still stays inside full scale.
            EXPECT_LE(peak * entry.volume() + musicPeak, 1.0f) << clip.name();
            // And it stands well above the music's level (6 dB at least).
            EXPECT_GT(peak * entry.volume(), 2.0f * musicRms * 2.0f) << clip.name();
            // Compares each pair within one entry once. A length difference above 20 ms is enough
            // to tell two clips apart; otherwise their samples must differ by more than 0.01 on
            // average over the shorter length.
            for (std::size_t j = 0; j < i; ++j) {
                const auto& other = *entry.clips()[j];
                const bool lengthDiffers = std::fabs(clip.length() - other.length()) > 0.02f;
                double diff = 0;
                const std::size_t n = std::min(clip.data().size(), other.data().size());
                for (std::size_t k = 0; k < n; ++k) diff += std::fabs(clip.data()[k] - other.data()[k]);
                EXPECT_TRUE(lengthDiffers || diff / double(n) > 0.01) << clip.name() << " sounds like " << other.name();
            }
        }
    }
    // One file gives one clip object, so a file named twice adds one address to the set but two to
    // the count: 20 names with one repeated give 19 against 20.
    EXPECT_EQ(seen.size(), [&] {
        std::size_t n = 0;
        for (const auto& e : asset->clips) n += e.clips().size();
        return n;
    }()) << "no sound file serves two entries";
}

}  // namespace
