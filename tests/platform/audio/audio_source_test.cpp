/*
 * Checks AudioSource through what the mixer gives out: a test plays clips of known values, pulls
 * frames with Hear and works out from the levels which sounds were mixed and where each one
 * stands. No audio device is involved, so sound time moves only when frames are pulled, while Step
 * moves the game's frame, in which destroyed objects go and ended clips are released. Sources are
 * made in the fixture's scene, but the mixer and the listener settings are shared by all of them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

constexpr int kRate = AudioMixer::kDefaultRate;

// Constant clips make every heard sample show exactly which voices were mixed and how loud.
std::shared_ptr<AudioClip> Dc(float level, int frames, int rate = kRate) {
    // At the mixer's own rate one clip frame gives one output frame, so frame counts can be
    // compared directly.
    return AudioClip::Create("dc", std::vector<float>(static_cast<std::size_t>(frames), level), 1, rate);
}
// value i/frames at frame i: a heard sample tells where in the clip playback stands.
std::shared_ptr<AudioClip> Ramp(int frames, int rate = kRate) {
    std::vector<float> d(static_cast<std::size_t>(frames));
    // Ramp(100) holds 0.5 at frame 50 and ends at 0.99; it never reaches 1.
    for (int i = 0; i < frames; ++i) d[static_cast<std::size_t>(i)] = static_cast<float>(i) / frames;
    return AudioClip::Create("ramp", std::move(d), 1, rate);
}

// Left channel of the next `frames` frames; the right must match it for a mono clip.
std::vector<float> Hear(int frames) {
    // Pull gives interleaved left and right values and moves every running sound on, so a call
    // whose result is ignored simply lets time pass.
    const std::vector<float> lr = AudioMixer::Main().Pull(frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[static_cast<std::size_t>(i)] = lr[2 * static_cast<std::size_t>(i)];
        EXPECT_EQ(lr[2 * static_cast<std::size_t>(i)], lr[2 * static_cast<std::size_t>(i) + 1]) << i;
    }
    return left;
}

// Frames whose level is within 1e-4 of `level`.
int CountAt(const std::vector<float>& s, float level) {
    int n = 0;
    // The comparison adds 0 or 1. The tolerance takes up float rounding in sums such as 0.1 + 0.2.
    for (float v : s) n += std::fabs(v - level) < 1e-4f;
    return n;
}

}  // namespace

class AudioSourceTest : public axe_test::HeadlessTest {
protected:
    // The default name appears in the log lines that the tests declare and look for.
    AudioSource* MakeSource(const char* name = "Speaker") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
};

TEST_F(AudioSourceTest, OneShotIsHeardForItsLengthThenTheVoiceIsGone) {
    AudioSource* src = MakeSource();
    src->PlayOneShot(Dc(0.25f, 480));
    EXPECT_FALSE(src->isPlaying());  // one-shots are not the main clip
    EXPECT_EQ(AudioMixer::Main().voiceCount(), 1);
    const auto heard = Hear(1000);
    EXPECT_EQ(CountAt(heard, 0.25f), 480);
    EXPECT_EQ(CountAt(heard, 0.0f), 520);
    EXPECT_EQ(heard[479], 0.25f);
    // The voice ends during the pull itself; no Step is needed for the count to fall.
    EXPECT_EQ(AudioMixer::Main().voiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndSum) {
    AudioSource* src = MakeSource();
    src->PlayOneShot(Dc(0.25f, 960));
    const auto first = Hear(240);
    src->PlayOneShot(Dc(0.125f, 480), 1.0f);
    EXPECT_EQ(AudioMixer::Main().oneShotCount(src->channel()), 2);
    // The first clip has 960 - 240 = 720 frames left. Both sound for 480, the first alone for 240,
    // and 1000 - 720 = 280 are silent.
    const auto rest = Hear(1000);
    EXPECT_EQ(CountAt(first, 0.25f), 240);
    EXPECT_EQ(CountAt(rest, 0.375f), 480);  // both
    EXPECT_EQ(CountAt(rest, 0.25f), 240);   // the first's tail
    EXPECT_EQ(CountAt(rest, 0.0f), 280);
}

TEST_F(AudioSourceTest, VolumeScaleMuteAndListenerVolumeMultiply) {
    struct Case {
        float volume, scale, listener;
        bool mute;
        float heard;  // main clip 0.1 plus one-shot 0.2 × scale, all × volume × listener
    };
    // The scale touches only the one-shot: with 0.5 the sum is 0.1 + 0.2 * 0.5 = 0.2. Source
    // volume 0.5 halves both sounds: 0.3 * 0.5 = 0.15.
    const Case cases[] = {
        {1, 1, 1, false, 0.3f},   {0.5f, 1, 1, false, 0.15f}, {1, 0.5f, 1, false, 0.2f},
        {1, 1, 0.5f, false, 0.15f}, {1, 1, 1, true, 0.0f},      {4, 1, 1, false, 0.3f},  // volume clamps to 1
        {1, -2, 1, false, 0.1f},  // a negative scale is silence, not a phase flip
    };
    for (const Case& c : cases) {
        AudioSource* src = MakeSource();
        src->SetVolume(c.volume);
        src->SetMute(c.mute);
        // The listener volume is shared by all sources, so each case sets it anew.
        AudioListener::SetVolume(c.listener);
        src->SetClip(Dc(0.1f, 200));
        src->Play();
        src->PlayOneShot(Dc(0.2f, 200), c.scale);
        const auto heard = Hear(100);
        EXPECT_EQ(CountAt(heard, c.heard), 100) << c.volume << " " << c.scale << " " << c.listener << " " << c.mute
                                                << " heard " << heard[0];
        // Only 100 of the 200 frames were pulled. Without the destruction and the Step that
        // carries it out, the rest would mix into the next case.
        Destroy(src->gameObject());
        Step();
    }
}

TEST_F(AudioSourceTest, MutedSourcePlaysOnInSilenceAndSettingsReachPlayingSounds) {
    AudioSource* src = MakeSource();
    src->SetMute(true);
    src->SetClip(Ramp(4800));
    src->Play();
    // The ramp moves on unheard: 2400 frames at 48000 per second are the 0.05 s checked below, and
    // 2400 / 4800 is the level 0.5 heard after unmuting.
    EXPECT_EQ(CountAt(Hear(2400), 0.0f), 2400);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.05f, 1e-4f);
    src->SetMute(false);
    EXPECT_NEAR(Hear(1)[0], 0.5f, 1e-4f);  // picked up mid-clip, not from the start

    // A one-shot already sounding follows later changes at once.
    src->Stop();
    src->PlayOneShot(Dc(0.5f, 4800));
    EXPECT_EQ(CountAt(Hear(100), 0.5f), 100);
    src->SetVolume(0.5f);
    EXPECT_EQ(CountAt(Hear(100), 0.25f), 100);
    src->SetMute(true);
    EXPECT_EQ(CountAt(Hear(100), 0.0f), 100);
}

TEST_F(AudioSourceTest, LoopWrapsAndAClipWithoutLoopEndsAndRewinds) {
    AudioSource* src = MakeSource();
    src->SetClip(Ramp(100));
    src->SetLoop(true);
    src->Play();
    // 350 frames are three passes and a half, so frame 250 is clip frame 50 and frame 349 is clip
    // frame 49.
    const auto heard = Hear(350);
    EXPECT_NEAR(heard[250], 0.5f, 1e-5f);
    EXPECT_NEAR(heard[349], 0.49f, 1e-5f);
    EXPECT_TRUE(src->isPlaying());
    // The time is the place within the current pass, not the total played.
    EXPECT_NEAR(src->time(), 50.0f / kRate, 1e-6f);

    src->SetLoop(false);  // takes effect on the pass under way
    // Frames 50 to 99 of the pass remain; the other 50 pulled frames are silence.
    const auto tail = Hear(100);
    EXPECT_NEAR(tail[49], 0.99f, 1e-5f);
    EXPECT_EQ(CountAt({tail.begin() + 50, tail.end()}, 0.0f), 50);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(AudioSourceTest, StopCutsEverythingAndPauseHoldsOnlyTheMainClip) {
    AudioSource* src = MakeSource();
    src->SetClip(Ramp(4800));
    src->Play();
    src->PlayOneShot(Dc(0.25f, 4800));
    // 480 frames are 0.01 s, the time at which the pause below must hold the ramp.
    Hear(480);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.01f, 1e-5f);
    EXPECT_EQ(CountAt(Hear(480), 0.25f), 480);  // only the one-shot moves on
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(Hear(1)[0], 0.1f + 0.25f, 1e-4f);  // ramp at 480/4800 plus the one-shot

    // 0.075 s is frame 3600 and 3600 / 4800 = 0.75. The one-shot is not moved by this and still
    // adds its 0.25.
    src->SetTime(0.075f);
    EXPECT_NEAR(Hear(1)[0], 0.75f + 0.25f, 1e-4f);

    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_EQ(CountAt(Hear(200), 0.0f), 200);
    EXPECT_EQ(AudioMixer::Main().voiceCount(), 0);

    src->Play();  // from the start again
    // The second frame is checked, since the first is 0 and would look like silence.
    EXPECT_NEAR(Hear(2)[1], 1.0f / 4800, 1e-6f);
    // The new clip does not start by itself; it only replaces the old one.
    src->SetClip(Dc(0.3f, 10));  // a new clip stops the old one
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceOrInactiveObjectFallsSilentAndRefusesToPlay) {
    axe_test::ExpectWarning("AudioSource.Play on Speaker");
    axe_test::ExpectWarning("AudioSource.PlayOneShot on Speaker");
    // Both ways of switching off must behave the same: the component itself and its object.
    for (bool viaObject : {false, true}) {
        AudioSource* src = MakeSource();
        src->SetClip(Dc(0.2f, 4800));
        // Looped and far longer than what is pulled, so silence below cannot come from the clip
        // running out.
        src->SetLoop(true);
        src->Play();
        src->PlayOneShot(Dc(0.1f, 4800));
        EXPECT_NEAR(Hear(1)[0], 0.3f, 1e-5f);
        if (viaObject)
            src->gameObject()->SetActive(false);
        else
            src->SetEnabled(false);
        EXPECT_FALSE(src->isPlaying());
        EXPECT_EQ(CountAt(Hear(100), 0.0f), 100);

        // Drops earlier lines, so the count of 2 covers just the two refused calls.
        log->Clear();
        src->Play();
        src->PlayOneShot(Dc(0.1f, 10));
        EXPECT_EQ(log->Count(LogChannel::Warning, "the source is disabled or its object inactive"), 2) << viaObject;
        EXPECT_EQ(AudioMixer::Main().voiceCount(), 0);

        src->playOnAwake = true;  // enabled again: the clip starts over by itself
        if (viaObject)
            src->gameObject()->SetActive(true);
        else
            src->SetEnabled(true);
        EXPECT_TRUE(src->isPlaying());
        // Only the clip's 0.2 is back; the one-shot cut off by disabling does not return.
        EXPECT_NEAR(Hear(1)[0], 0.2f, 1e-5f);
        Destroy(src->gameObject());
        Step();
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAClipSetWhileBuilding) {
    auto clip = Dc(0.4f, 100);
    // The clip is set after AddComponent, while the object is still being built. Playing at once
    // would find no clip, so the start has to wait until the builder is done.
    Prefab prefab{"Jingle", [&](GameObject& root) {
                      auto* src = root.AddComponent<AudioSource>();
                      src->SetClip(clip);
                  }};
    AudioSource* quiet = MakeSource();
    quiet->playOnAwake = false;
    GameObject* obj = Instantiate(prefab);
    EXPECT_TRUE(obj->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(CountAt(Hear(100), 0.4f), 100);
}

TEST_F(AudioSourceTest, ClipRateAndPitchSetHowLongItSounds) {
    struct Case {
        int clipRate;
        float pitch;
        int heardFrames;
    };
    // The expected length is 480 * 48000 / (clip rate * pitch): 24000 at pitch 0.5 gives 480 * 2 *
    // 2 = 1920 frames.
    const Case cases[] = {{kRate, 1, 480}, {24000, 1, 960}, {96000, 1, 240}, {kRate, 2, 240}, {24000, 0.5f, 1920}};
    for (const Case& c : cases) {
        AudioSource* src = MakeSource();
        src->SetPitch(c.pitch);
        src->PlayOneShot(Dc(0.5f, 480, c.clipRate));  // 480 frames at the clip's own rate
        const auto heard = Hear(4000);
        // One frame of difference is allowed, as resampling may blend the end of the clip.
        EXPECT_NEAR(CountAt(heard, 0.5f), c.heardFrames, 1) << c.clipRate << " x" << c.pitch;
        Destroy(src->gameObject());
        Step();
    }
}

TEST_F(AudioSourceTest, ResampledSineKeepsItsPitchAndHasNoSteps) {
    // 48000 / 22050 is not a whole number, so most output frames fall between two clip samples.
    const int rate = 22050;
    std::vector<float> d(rate / 10);
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = 0.5f * std::sin(2.0f * 3.14159265f * 1000.0f * i / rate);
    AudioSource* src = MakeSource();
    src->PlayOneShot(AudioClip::Create("sine", d, 1, rate));
    const auto heard = Hear(kRate / 10);
    int crossings = 0;
    float jump = 0;
    // A sine crosses zero twice per cycle, so 100 cycles give about 200. The largest step tells
    // whether samples are blended: repeating the nearest one would jump by up to 0.5 * 2π * 1000 /
    // 22050, about 0.14.
    for (std::size_t i = 1; i < heard.size(); ++i) {
        crossings += (heard[i - 1] < 0) != (heard[i] < 0);
        jump = std::max(jump, std::fabs(heard[i] - heard[i - 1]));
    }
    EXPECT_NEAR(crossings, 200, 2);  // 1 kHz for 0.1 s
    // A 1 kHz sine of 0.5 moves at most 0.5·2π·1000/48000 ≈ 0.065 per output frame.
    EXPECT_LT(jump, 0.07f);
}

TEST_F(AudioSourceTest, LoudSumsStayInsideFullScaleAndTheLimiterRecovers) {
    for (auto mode : {AudioMixer::ClipMode::Limiter, AudioMixer::ClipMode::Clamp}) {
        AudioMixer::Main().SetClipMode(mode);
        AudioSource* src = MakeSource();
        // These four cancel out, two at -0.9 and two at 0.9, so the next four alone make the sum
        // of 3.6.
        for (int i = 0; i < 4; ++i) src->PlayOneShot(Dc(i % 2 ? 0.9f : -0.9f, 480));
        for (int i = 0; i < 4; ++i) src->PlayOneShot(Dc(0.9f, 480));
        const auto loud = Hear(480);
        for (float v : loud) ASSERT_LE(std::fabs(v), 1.0f);
        EXPECT_NEAR(loud[0], 1.0f, 1e-5f);  // 3.6 brought to full scale
        // The loud clips ended with the 480 frames pulled above, so this sound plays alone.
        src->PlayOneShot(Dc(0.5f, kRate));
        const auto after = Hear(kRate / 2);
        EXPECT_NEAR(after.back(), 0.5f, 1e-3f);  // quiet sound back at its own level
        // To bring 3.6 down to 1 the limiter turned the level to about 0.28, and 0.5 at that level
        // is about 0.14. Clamping cuts each sample by itself and has nothing to recover from.
        if (mode == AudioMixer::ClipMode::Limiter) {
            EXPECT_LT(after.front(), 0.2f);  // still held down just after
        }
        Destroy(src->gameObject());
        Step();
    }
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySound) {
    AudioSource* src = MakeSource();
    src->SetClip(Ramp(4800));
    src->Play();
    Hear(480);
    AudioListener::SetPause(true);
    // The 1000 silent frames do not count for the clip: after the pause it goes on at 480 / 4800 =
    // 0.1.
    EXPECT_EQ(CountAt(Hear(1000), 0.0f), 1000);
    AudioListener::SetPause(false);
    EXPECT_NEAR(Hear(1)[0], 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, BurstsOfOneShotsAreCappedAndEndedClipsAreLetGo) {
    AudioSource* src = MakeSource();
    // A weak pointer watches the clip without keeping it alive, so it expires when the mixer lets
    // go of the last reference.
    std::weak_ptr<AudioClip> first;
    // Four more than the cap, so the four oldest have to make room.
    for (int i = 0; i < AudioMixer::kMaxOneShotsPerSource + 4; ++i) {
        auto clip = Dc(0.01f, 100);
        if (i == 0) first = clip;
        src->PlayOneShot(clip);
    }
    EXPECT_EQ(AudioMixer::Main().oneShotCount(src->channel()), AudioMixer::kMaxOneShotsPerSource);
    EXPECT_TRUE(first.expired());  // the oldest gave way

    std::weak_ptr<AudioClip> ended;
    {
        // The inner scope drops the test's own reference, which leaves the mixer as the only
        // holder.
        auto clip = Dc(0.1f, 10);
        ended = clip;
        src->PlayOneShot(clip);
    }
    // Longer than any clip here, so all of them have ended.
    Hear(200);
    EXPECT_FALSE(ended.expired());  // the mixing thread never frees...
    Step();
    EXPECT_TRUE(ended.expired());  // ...the game thread does, at the end of the frame

    std::weak_ptr<AudioClip> onDestroyed;
    {
        // Long enough to be still sounding when its object is destroyed, so the release comes from
        // the destruction and not from the clip ending.
        auto clip = Dc(0.1f, 4800);
        onDestroyed = clip;
        src->PlayOneShot(clip);
    }
    Destroy(src->gameObject());
    Step();
    EXPECT_TRUE(onDestroyed.expired());
    EXPECT_EQ(AudioMixer::Main().voiceCount(), 0);
}

TEST_F(AudioSourceTest, BadCallsSayWhatWentWrong) {
    axe_test::ExpectWarning("AudioSource.Play on Speaker");
    axe_test::ExpectError("AudioSource.PlayOneShot on Speaker");
    axe_test::ExpectWarning("AudioSource.time on Speaker");
    AudioSource* src = MakeSource();
    src->Play();
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "AudioSource.Play on Speaker (platform.AudioSource): no clip"));
    src->PlayOneShot(nullptr);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "the clip is empty"));
    src->SetClip(Ramp(4800));
    src->Play();
    // A NaN would poison every later position, so the clip goes to its start instead.
    src->SetTime(NAN);
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "is not a time; 0 used"));
    EXPECT_EQ(src->time(), 0.0f);
    src->SetTime(99);  // past the end: the clip ends at once
    // The clip is 0.1 s long, and the mixer finds the position past its end when it next mixes,
    // hence the pull before the checks.
    Hear(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioMixer::Main().voiceCount(), 0);
}

TEST_F(AudioSourceTest, AFreshEngineDropsEverySoundAndTheListenerSettings) {
    AudioSource* src = MakeSource();
    src->SetClip(Dc(0.2f, 4800));
    src->Play();
    AudioListener::SetVolume(0.3f);
    AudioListener::SetPause(true);
    // Starting the host again replaces the scene, so src is not used after this line.
    host->Start();
    EXPECT_EQ(AudioMixer::Main().voiceCount(), 0);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(CountAt(Hear(100), 0.0f), 100);
}

TEST_F(AudioSourceTest, PullingOnAnotherThreadWhileSourcesComeAndGo) {
    std::atomic<bool> done{false};
    // The device thread only sets a flag, which is checked after the join. Both flags are atomic
    // because two threads use them.
    std::atomic<bool> sane{true};
    std::thread device([&] {
        std::vector<float> block(480 * 2);
        while (!done) {
            AudioMixer::Main().Pull(block.data(), 480);
            // Written as a negated comparison so that NaN, which fails every comparison, counts as
            // bad too.
            for (float v : block)
                if (!(std::fabs(v) <= 1.0f)) sane = false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // a device asks now and then
        }
    });
    auto clip = Dc(0.3f, 2000);
    // The turns mix looped and single clips, destruction and switching off. Sources that are not
    // destroyed stay, so the mixer's work changes all the time while the other thread pulls.
    for (int i = 0; i < 300; ++i) {
        AudioSource* src = MakeSource();
        src->SetClip(clip);
        src->SetLoop(i % 2 == 0);
        src->Play();
        src->PlayOneShot(clip, 0.5f);
        (void)src->isPlaying();
        src->SetVolume(0.5f);
        if (i % 3 == 0) Destroy(src->gameObject());
        // On every 21st turn the object was just marked for destruction as well; it can still be
        // used, since it goes only in the Step below.
        if (i % 7 == 0) src->gameObject()->SetActive(false);
        Step();
    }
    // Must come before the join, or the thread would never leave its loop.
    done = true;
    device.join();
    EXPECT_TRUE(sane);
}
