/*
 * Checks how AudioClip reads and writes WAV data and which shapes it accepts. WavBytes builds
 * files byte by byte, so a test can leave chunks out, reorder them or declare a wrong size.
 * Refused input gives a null clip and a logged reason, while damage that can be mended gives a
 * clip and a warning. Each test therefore looks at both the result and the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "tests/support/log_expectations.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

// A hand-made WAV: header fields chosen by the test, chunks appended as given.
struct WavBytes {
    std::vector<std::uint8_t> bytes;
    // Built byte by byte: GCC 12 at -O2 warns falsely on bulk inserts into a fresh vector.
    WavBytes() {
        Tag("RIFF");
        // The RIFF size stays 0 and is never filled in; files built this way still load.
        U32(0);
        Tag("WAVE");
    }
    // WAV numbers are little-endian: 0x1234 is written as 34 12.
    void U16(std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
    }
    // Writes a 16-byte fmt body and derives the two dependent fields. Fmt(1, 2, 8000, 16) gives
    // 8000 * 2 * 16 / 8 = 32000 bytes per second and 4 bytes per frame. Format 1 is PCM, 3 is
    // float.
    WavBytes& Fmt(int format, int channels, int rate, int bits) {
        Tag("fmt ");
        U32(16);
        U16(static_cast<std::uint16_t>(format));
        U16(static_cast<std::uint16_t>(channels));
        U32(static_cast<std::uint32_t>(rate));
        U32(static_cast<std::uint32_t>(rate * channels * bits / 8));
        U16(static_cast<std::uint16_t>(channels * bits / 8));
        U16(static_cast<std::uint16_t>(bits));
        return *this;
    }
    // With declared left at 0 the true size is written, two bytes per sample. Any other value goes
    // into the header as it is, which makes a data chunk that claims more than it holds.
    WavBytes& Data(const std::vector<std::int16_t>& samples, std::uint32_t declared = 0) {
        Tag("data");
        U32(declared ? declared : static_cast<std::uint32_t>(samples.size() * 2));
        for (std::int16_t s : samples) U16(static_cast<std::uint16_t>(s));
        return *this;
    }
    WavBytes& Chunk(const char* tag, std::size_t size) {
        Tag(tag);
        U32(static_cast<std::uint32_t>(size));
        // RIFF chunks start on even offsets, so an odd body gets one more byte that the size field
        // does not count: size 3 is followed by 4 bytes.
        bytes.insert(bytes.end(), size + (size & 1), 0x55);
        return *this;
    }
};

}  // namespace

TEST(AudioClipTest, WavRoundTripThroughAFileKeepsSamplesAndShape) {
    std::vector<float> data;
    // The samples are interleaved. The channels differ, so a swap would show, and the right one
    // reaches -1, the end of the 16-bit range.
    for (int i = 0; i < 300; ++i) {
        data.push_back(std::sin(i * 0.1f) * 0.9f);
        data.push_back(i % 2 ? -1.0f : 0.5f);
    }
    auto clip = AudioClip::Create("tone", data, 2, 22050);
    ASSERT_TRUE(clip);
    // The process number keeps test programs that run at the same time from sharing the file.
    const auto path = std::filesystem::temp_directory_path() / ("axe_clip_" + std::to_string(::getpid()) + ".wav");
    {
        const auto wav = clip->ToWav();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    }
    auto back = AudioClip::LoadWav(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), path.stem().string());
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 22050);
    // Counts frames, not values: 600 numbers in two channels are 300.
    EXPECT_EQ(back->samples(), 300u);
    EXPECT_NEAR(back->length(), 300.0f / 22050, 1e-6f);
    // A 16-bit step is 1/32768, so about two steps of rounding are allowed.
    for (std::size_t i = 0; i < data.size(); ++i) ASSERT_NEAR(back->data()[i], data[i], 1.0f / 16000) << i;
}

TEST(AudioClipTest, SkipsOtherChunksIncludingOddSizedOnes) {
    WavBytes w;
    // If the padding byte after the 3-byte LIST were not skipped, the fmt header would be read one
    // byte off. 16384 / 32768 gives the 0.5 checked below.
    w.Chunk("LIST", 3).Fmt(1, 1, 8000, 16).Chunk("fact", 4).Data({16384, -16384, 0});
    LogCapture log;
    auto clip = AudioClip::FromWav("odd", w.bytes);
    ASSERT_TRUE(clip) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    ASSERT_EQ(clip->samples(), 3u);
    EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
}

TEST(AudioClipTest, BadFilesAreRefusedWithTheReason) {
    axe_test::ExpectError("AudioClip");
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Each case starts from a fresh header and adds only what it needs.
    auto make = [](auto build) {
        WavBytes w;
        build(w);
        return w.bytes;
    };
    // The order of chunks counts: data before fmt is refused. "cut fmt" declares a body of 16
    // bytes and holds 2.
    const std::vector<Case> cases = {
        {"empty", {}, "not a WAV file"},
        {"text", std::vector<std::uint8_t>(40, 'x'), "not a WAV file"},
        {"no fmt", make([](WavBytes& w) { w.Data({1, 2}); }), "data chunk before the fmt chunk"},
        {"header only", make([](WavBytes&) {}), "no fmt chunk"},
        {"no data", make([](WavBytes& w) { w.Fmt(1, 1, 8000, 16); }), "no data chunk"},
        {"8-bit", make([](WavBytes& w) { w.Fmt(1, 1, 8000, 8).Data({1}); }), "only 16-bit PCM"},
        {"float", make([](WavBytes& w) { w.Fmt(3, 1, 8000, 32).Data({1, 2}); }), "only 16-bit PCM"},
        {"six channels", make([](WavBytes& w) { w.Fmt(1, 6, 8000, 16).Data({1}); }), "6 channels"},
        {"rate zero", make([](WavBytes& w) { w.Fmt(1, 1, 0, 16).Data({1}); }), "bad sample rate"},
        {"cut fmt", make([](WavBytes& w) { w.Tag("fmt "); w.U32(16); w.U16(1); }), "broken fmt chunk"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a reason logged by an earlier one cannot match.
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromWav("bad.wav", c.bytes)) << c.label;
        EXPECT_TRUE(log.Contains(LogChannel::Error, std::string("AudioClip bad.wav: ") + c.reason)) << c.label;
    }
    LogCapture log;
    EXPECT_FALSE(AudioClip::LoadWav("/no/such/dir/missing.wav"));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "missing.wav: cannot be opened: No such file or directory"));
    // A sound file is read like every other file: a FIFO in its place is refused at once.
    axetest::TempDir dir;
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a reader
    // that did not look at the file type would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    EXPECT_FALSE(AudioClip::LoadWav(dir / "pipe.wav"));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "pipe.wav: is a FIFO, not a regular file"));
}

TEST(AudioClipTest, ACutDataChunkKeepsTheWholeFramesWithAWarning) {
    axe_test::ExpectWarning("AudioClip cut: data chunk runs past the end of the file");
    WavBytes w;
    // Five samples are 10 bytes and a stereo frame takes 4, so two whole frames remain and the
    // last sample is dropped.
    w.Fmt(1, 2, 8000, 16).Data({100, 200, 300, 400, 500}, 4000);  // 2.5 stereo frames present
    LogCapture log;
    auto clip = AudioClip::FromWav("cut", w.bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2u);
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "runs past the end of the file; 2 frames kept"));
}

TEST(AudioClipTest, CreateRefusesBadShapesAndSilencesNonFiniteSamples) {
    axe_test::ExpectError("AudioClip a");
    axe_test::ExpectError("AudioClip b");
    axe_test::ExpectError("AudioClip c: bad sample rate");
    axe_test::ExpectWarning("AudioClip d");
    LogCapture log;
    // Three channels are refused even though the values divide evenly; in the next call three
    // values do not fill whole stereo frames.
    EXPECT_FALSE(AudioClip::Create("a", {0, 0, 0}, 3, 8000));
    EXPECT_FALSE(AudioClip::Create("b", {0, 0, 0}, 2, 8000));
    EXPECT_FALSE(AudioClip::Create("c", {0}, 1, 0));
    EXPECT_EQ(log.Lines(LogChannel::Error).size(), 3u);
    // NaN and infinity become 0 in place, so the later samples keep their positions.
    auto clip = AudioClip::Create("d", {0.5f, NAN, INFINITY, -0.5f}, 1, 8000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(std::vector<float>(clip->data().begin(), clip->data().end()), (std::vector<float>{0.5f, 0, 0, -0.5f}));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "AudioClip d: 2 non-finite samples silenced"));
}
