/*
 * Writes WAV files through WavWriter and checks both outcomes: blocks written one after another
 * load back through AudioClip as a single clip, and a path that is no regular file, or lies in a
 * missing folder, is refused by Open with a message naming the path and the reason.
 */
#include "platform/audio/wav_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/audio/audio_clip.h"
#include "tests/support/temp_dir.h"

using platform::AudioClip;
using platform::WavWriter;

TEST(WavWriterTest, StreamedBlocksReadBackAsOneClampedClip) {
    axetest::TempDir dir;
    WavWriter wav;
    ASSERT_TRUE(wav.Open(dir / "run.wav", 48000));
    wav.Write(std::vector<float>{0.5f, -0.5f, 0.25f, 0.0f});
    wav.Write(std::vector<float>{2.0f, -3.0f});  // beyond full scale: clamped, never wrapped
    // Samples are interleaved stereo, so the blocks of four and two floats make 2 + 1 = 3 frames.
    EXPECT_EQ(wav.frames(), 3u);
    ASSERT_TRUE(wav.Close());

    auto clip = AudioClip::LoadWav(dir / "run.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    ASSERT_EQ(clip->samples(), 3u);
    const std::vector<float> expected{0.5f, -0.5f, 0.25f, 0.0f, 1.0f, -1.0f};
    // The tolerance of 1/16384 equals two 16-bit steps, enough for rounding.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip->data()[i], expected[i], 1.0f / 16384) << i;
}

TEST(WavWriterTest, PathsThatCannotBeWrittenAreRefusedWithTheReason) {
    axetest::TempDir dir;
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    // Opening a FIFO for writing normally blocks until a reader appears, so Open has to refuse it
    // without waiting.
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/full", dir / "full.wav");
    for (const Case& c : {Case{dir / "no/such/folder/run.wav", "No such file or directory"},
                          Case{dir.path(), "is a directory, not a regular file"},
                          Case{dir / "pipe.wav", "is a FIFO, not a regular file"},
                          Case{dir / "full.wav", "is a character device, not a regular file"}}) {
        WavWriter wav;
        EXPECT_FALSE(wav.Open(c.path, 48000)) << c.path;
        EXPECT_FALSE(wav.isOpen());
        EXPECT_NE(wav.error().find(c.path.string()), std::string::npos) << wav.error();
        EXPECT_NE(wav.error().find(c.reason), std::string::npos) << wav.error();
    }
    EXPECT_EQ(std::filesystem::status(dir / "pipe.wav").type(), std::filesystem::file_type::fifo);  // left as it was
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));  // no folder made
}
