/*
 * Renders tones, recipe sounds and music loops, then measures the result instead of comparing it
 * with stored audio: sign changes stand for pitch, RMS for loudness and sample counts for length.
 * Tones added to a Synth are read raw through samples(), while Build, the recipes and MusicLoop
 * hand back a clip whose data is read instead. The flat envelope keeps a tone at full level, so
 * what is measured is the wave times its gain. Bad input is also checked through the log: a faulty
 * tone is repaired with a warning, but an unplayable pattern gives an error and no clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

constexpr int kRate = 44100;
const Envelope kFlat{0, 0, 1, 0};  // full level for exactly the hold time

// Zero counts as positive, so silence has no crossings and a wave that only touches zero from
// above adds none. A steady tone crosses twice per period, so f Hz over t seconds gives about 2 *
// f * t. The end is clamped to the data, and a range of fewer than two samples gives 0.
int Crossings(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int n = 0;
    to = std::min(to, s.size());
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Squares are summed in double so that long clips do not lose small samples to float rounding. An
// empty vector gives 0 instead of a division by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Returns the layer as Add left it, without Build's peak scaling, so levels can be compared with
// exact figures.
std::vector<float> Render(const Tone& tone) {
    Synth synth(kRate);
    synth.Add(tone);
    return synth.samples();
}

}  // namespace

TEST(SynthTest, OscillatorsHaveTheirPitchAndLevel) {
    struct Case {
        Wave wave;
        float rms;
    };
    // A 441 Hz wave for 0.1 s: 44.1 periods, so about 88 sign changes.
    const Case cases[] = {{Wave::Sine, 0.7071f}, {Wave::Square, 1.0f}, {Wave::Saw, 0.5774f}, {Wave::Triangle, 0.5774f}};
    // At full scale a square has RMS 1, a sine 1/sqrt(2) = 0.7071, and a saw or triangle 1/sqrt(3)
    // = 0.5774. The peak bound of 1.1 leaves room for a small overshoot.
    for (const Case& c : cases) {
        const auto s = Render({.wave = c.wave, .frequency = 441, .hold = 0.1f, .gain = 1, .envelope = kFlat});
        EXPECT_EQ(s.size(), 4410u);
        EXPECT_NEAR(Crossings(s), 88, 2) << int(c.wave);
        EXPECT_NEAR(Rms(s), c.rms, 0.02f) << int(c.wave);
        for (float v : s) ASSERT_LE(std::fabs(v), 1.1f) << int(c.wave);
    }
    // Noise spread evenly over -1..1 has RMS 1/sqrt(3) and mean 0. Independent samples change sign
    // about half the time, near 2200 of 4410, so more than 1500 rules out a slow or held signal.
    const auto noise = Render({.wave = Wave::Noise, .hold = 0.1f, .gain = 1, .envelope = kFlat});
    EXPECT_GT(Crossings(noise), 1500);
    EXPECT_NEAR(Rms(noise), 0.5774f, 0.03f);
    double mean = 0;
    for (float v : noise) mean += v;
    EXPECT_NEAR(mean / noise.size(), 0.0, 0.03);
}

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleasesFromWhereItWas) {
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, hold, level;
    };
    // During the decay, 0.15 s is half way from 1 to 0.5, hence 0.75. The release starts at the
    // level reached when the hold ended: let go at 0.05 s the attack stands at 0.5, and 0.1 s into
    // the 0.2 s release half of that is left, 0.25. Starting from the sustain level or from 1
    // would jump.
    const Case cases[] = {
        {0, 1, 0},       {0.05f, 1, 0.5f}, {0.1f, 1, 1},   {0.15f, 1, 0.75f}, {0.5f, 1, 0.5f},
        {1.1f, 1, 0.25f}, {1.2f, 1, 0},     {-1, 1, 0},     // released half way, then silent
        {0.05f, 0.05f, 0.5f}, {0.15f, 0.05f, 0.25f}, {0.25f, 0.05f, 0.0f},  // let go during the attack
    };
    for (const Case& c : cases) EXPECT_NEAR(e.Level(c.t, c.hold), c.level, 1e-5f) << c.t << " held " << c.hold;
    // Zero-length stages neither divide by zero nor click in later than asked.
    const Envelope gate{0, 0, 1, 0};
    // The end of the hold is exclusive: the level is full at time 0 and already zero at exactly
    // 0.1 s.
    EXPECT_EQ(gate.Level(0, 0.1f), 1.0f);
    EXPECT_EQ(gate.Level(0.1f, 0.1f), 0.0f);
}

TEST(SynthTest, PitchSweepGlidesFromStartToEndFrequency) {
    const auto s = Render({.wave = Wave::Sine, .frequency = 200, .frequencyEnd = 800, .hold = 1, .gain = 1, .envelope = kFlat});
    const std::size_t tenth = kRate / 10;
    // The glide keeps a constant ratio, 200 * 4^t Hz, so the middle of the first tenth is 200 *
    // 4^0.05, about 214 Hz or 43 crossings. The last tenth expects about 149; a linear glide would
    // give about 154 there and fail.
    EXPECT_NEAR(Crossings(s, 0, tenth), 2 * 200 * 0.1 * std::pow(4.0, 0.05), 3);             // ~230 Hz
    EXPECT_NEAR(Crossings(s, s.size() - tenth, s.size()), 2 * 800 * 0.1 / std::pow(4.0, 0.05), 3);  // ~700 Hz
}

TEST(SynthTest, FiltersPassTheirBandAndCutTheOther) {
    struct Case {
        float frequency, lowPass, highPass;
        bool passes;
    };
    // A cutoff of 0 means no filter: 6000 Hz has to pass with lowPass 0. Dividing by the dry
    // render cancels the wave's own level, leaving just the filter's effect.
    const Case cases[] = {{100, 500, 0, true}, {6000, 500, 0, false}, {6000, 0, 500, true}, {100, 0, 500, false}};
    for (const Case& c : cases) {
        const Tone dry{.wave = Wave::Sine, .frequency = c.frequency, .hold = 0.2f, .gain = 1, .envelope = kFlat};
        Tone wet = dry;
        wet.lowPass = c.lowPass;
        wet.highPass = c.highPass;
        const float ratio = Rms(Render(wet)) / Rms(Render(dry));
        if (c.passes)
            EXPECT_GT(ratio, 0.85f) << c.frequency << " lp " << c.lowPass << " hp " << c.highPass;
        else
            EXPECT_LT(ratio, 0.2f) << c.frequency << " lp " << c.lowPass << " hp " << c.highPass;
    }
}

TEST(SynthTest, LayersStartWhereToldAndTheClipIsScaledDownOnly) {
    Synth synth(kRate);
    synth.Add({.wave = Wave::Square, .frequency = 100, .hold = 0.1f, .gain = 1, .envelope = kFlat});
    // The delay of 0.05 s is exactly five periods of 100 Hz, so the layers line up. Sample 1000
    // (0.023 s) comes before the second layer, and sample 2756 (0.0625 s) lies where both sound.
    synth.Add({.wave = Wave::Square, .frequency = 100, .start = 0.05f, .hold = 0.1f, .gain = 1, .envelope = kFlat});
    EXPECT_NEAR(synth.length(), 0.15f, 1e-4f);
    EXPECT_NEAR(synth.samples()[1000], 1.0f, 1e-3f);         // one layer
    EXPECT_NEAR(synth.samples()[kRate / 16], 2.0f, 1e-3f);   // both, in phase
    // A sum peaking at 2.0 is brought down to the requested 0.5, whereas the 0.2 tone below must
    // keep its level and not be raised to the peak.
    auto clip = synth.Build("sum", 0.5f);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->data()[kRate / 16], 0.5f, 1e-3f);
    Synth quiet(kRate);
    quiet.Add({.wave = Wave::Square, .frequency = 100, .hold = 0.1f, .gain = 0.2f, .envelope = kFlat});
    EXPECT_NEAR(quiet.Build("quiet")->data()[100], 0.2f, 1e-3f);
}

TEST(SynthTest, BadToneFieldsAreFixedWithAWarning) {
    axe_test::ExpectWarning("Synth: start");
    axe_test::ExpectWarning("Synth: hold nan out of range");
    axe_test::ExpectWarning("Synth: frequency");
    LogCapture log;
    Synth synth(kRate);
    // Three fields are wrong at once, and each needs its own warning. The length shows the repair:
    // start and hold both count as 0.
    synth.Add({.wave = Wave::Sine, .frequency = 90000, .start = -1, .hold = NAN, .gain = 1, .envelope = Envelope{}});
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "Synth: frequency"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "Synth: start"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "Synth: hold"));
    EXPECT_NEAR(synth.length(), 0.05f, 1e-3f);  // only the default release is left
    for (float v : synth.samples()) ASSERT_TRUE(std::isfinite(v));
}

TEST(SynthTest, RecipesAreAudibleBoundedAndRepeatable) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AudioClip>()> make;
        float minLength, maxLength;
    };
    const Case cases[] = {
        {"click", Synth::Click, 0.01f, 0.1f},  {"whoosh", Synth::Whoosh, 0.15f, 0.6f},
        {"hit", Synth::Hit, 0.05f, 0.4f},       {"explosion", Synth::Explosion, 0.6f, 2.0f},
        {"laser", Synth::Laser, 0.1f, 0.4f},    {"coin", Synth::Coin, 0.2f, 0.6f},
    };
    for (const Case& c : cases) {
        auto a = c.make();
        // Made twice because the two results must match sample for sample, noise included.
        auto b = c.make();
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(a->name(), c.name);
        EXPECT_GE(a->length(), c.minLength) << c.name;
        EXPECT_LE(a->length(), c.maxLength) << c.name;
        const std::vector<float> s(a->data().begin(), a->data().end());
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f) << c.name;
        EXPECT_LE(peak, 0.9f + 1e-5f) << c.name;
        EXPECT_LT(std::fabs(s.front()), 0.05f) << c.name << " starts with a click";
        EXPECT_LT(std::fabs(s.back()), 0.05f) << c.name << " ends with a click";
        EXPECT_TRUE(std::equal(s.begin(), s.end(), b->data().begin())) << c.name;
    }
}

TEST(SynthTest, MusicLoopIsExactlyItsBarsAndLoopsWithoutASeam) {
    MusicPattern p;
    p.bpm = 120;
    auto loop = Synth::MusicLoop(p);
    ASSERT_TRUE(loop);
    // At 120 bpm a beat lasts 0.5 s, so a bar of four is 2 s or 88200 samples.
    EXPECT_EQ(loop->samples(), 4u * 2 * 44100);  // four bars of 2 s
    const std::vector<float> s(loop->data().begin(), loop->data().end());
    float biggestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep);  // the wrap is no worse than any step inside
    EXPECT_GT(Rms(s), 0.05f);

    // The kick lands on the first step: the first 50 ms carry far more low end than a kick-free bar.
    MusicPattern noDrums = p;
    noDrums.kick = noDrums.snare = noDrums.hat = "";
    auto plain = Synth::MusicLoop(noDrums);
    const std::size_t win = 44100 / 20;
    const float withKick = Rms({s.begin(), s.begin() + win});
    const float without = Rms({plain->data().begin(), plain->data().begin() + win});
    EXPECT_GT(withKick, 2 * without);
}

TEST(SynthTest, MusicLoopRefusesPatternsItCannotPlay) {
    axe_test::ExpectError("Synth: music loop song: no chords");
    axe_test::ExpectError("Synth: music loop song: an empty chord");
    axe_test::ExpectError("Synth: music loop song: tempo");
    axe_test::ExpectError("Synth: music loop song: bars of");
    axe_test::ExpectError("Synth: music loop song: note");
    axe_test::ExpectWarning("Synth: music loop song");
    struct Case {
        std::function<void(MusicPattern&)> spoil;
        const char* reason;
    };
    // Each case spoils one field of an otherwise default pattern, so the logged reason can come
    // from that field alone.
    const Case cases[] = {
        {[](MusicPattern& p) { p.chords.clear(); }, "no chords"},
        {[](MusicPattern& p) { p.chords[1].clear(); }, "an empty chord"},
        {[](MusicPattern& p) { p.bpm = 0; }, "tempo"},
        {[](MusicPattern& p) { p.stepsPerBeat = 0; }, "bars of"},
        {[](MusicPattern& p) { p.chords[0][0] = 200; }, "note 200"},
    };
    for (const Case& c : cases) {
        MusicPattern p;
        c.spoil(p);
        // A fresh capture for each case keeps an earlier message from satisfying a later check.
        LogCapture log;
        EXPECT_FALSE(Synth::MusicLoop(p, "song")) << c.reason;
        EXPECT_TRUE(log.Contains(LogChannel::Error, std::string("Synth: music loop song: ") + c.reason)) << c.reason;
    }
    // An unknown character in a drum row is milder than the cases above: it is warned about and
    // the loop is still made.
    MusicPattern typo;
    typo.kick = "x...o...";
    LogCapture log;
    EXPECT_TRUE(Synth::MusicLoop(typo, "song"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "'o' in the kick row is not a step"));
}

TEST(SynthTest, EchoRepeatsAtItsDelayEachQuieterAndMixAddsAnotherSoundWhereTold) {
    Synth s(kRate);
    s.Add({.wave = Wave::Sine, .frequency = 1000, .hold = 0.05f, .gain = 0.5f, .envelope = kFlat});
    // The first repeat comes at 0.8 of the dry level and each later one at half the one before:
    // 0.8, 0.4, 0.2 and so on.
    s.Echo(0.2f, 0.5f, 0.8f);
    const std::vector<float> out = s.samples();
    // A window of 50 ms matches the tone's hold, so each measurement spans one whole burst.
    const std::size_t win = kRate / 20;
    auto rmsAt = [&](float t) {
        const auto at = static_cast<std::size_t>(t * kRate);
        return Rms({out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(at + win)});
    };
    const float dry = rmsAt(0);
    EXPECT_NEAR(rmsAt(0.2f) / dry, 0.8f, 0.02f);
    EXPECT_NEAR(rmsAt(0.4f) / dry, 0.4f, 0.02f);
    EXPECT_LT(rmsAt(0.1f), 1e-4f);  // silence between the repeats
    EXPECT_LT(Rms({out.end() - static_cast<std::ptrdiff_t>(win), out.end()}), dry * 0.002f);  // the tail fades out

    Synth other(kRate);
    other.Add({.wave = Wave::Sine, .frequency = 500, .hold = 0.05f, .gain = 0.5f, .envelope = kFlat});
    Synth sum(kRate);
    // Mixed in at half gain from 1 s on, the 0.05 s sound ends at 1.05 s, and the second before it
    // stays silent.
    sum.Mix(other, 0.5f, 1.0f);
    EXPECT_NEAR(sum.length(), 1.05f, 1e-3f);
    EXPECT_NEAR(Rms({sum.samples().end() - static_cast<std::ptrdiff_t>(win), sum.samples().end()}), 0.5f * Rms(other.samples()),
                0.01f);
    EXPECT_EQ(Crossings(sum.samples(), 0, kRate), 0);
}

TEST(SynthTest, MusicThatIsNotLoopedRingsOutAndItsArpeggioSitsAboveTheChords) {
    MusicPattern p;
    p.bpm = 120;
    p.kick = p.snare = p.hat = p.bass = "";
    p.seamless = false;
    // Rendered before the arpeggio is set, so that the two clips differ by the arpeggio and its
    // echo.
    auto plain = Synth::MusicLoop(p);
    p.arp = "0...1...2...0...";
    p.arpEcho = 0.4f;
    auto withArp = Synth::MusicLoop(p);
    ASSERT_TRUE(plain && withArp);
    EXPECT_GT(plain->samples(), 4u * 2 * 44100);  // the last chord's release goes past the bars
    EXPECT_GT(withArp->samples(), plain->samples());  // and the echo past that
    // What the arpeggio adds is its first pluck: the chord's root (A3) an octave up, 440 Hz.
    std::vector<float> pluck(44100 / 5);
    for (std::size_t i = 0; i < pluck.size(); ++i) pluck[i] = withArp->data()[i] - plain->data()[i];
    // In 0.2 s a 440 Hz note crosses zero 176 times; the same note without the octave shift would
    // give 88.
    EXPECT_NEAR(Crossings(pluck), 2 * 440 / 5, 12);
}
