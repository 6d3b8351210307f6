// Ogg Vorbis clips through stb_vorbis, on the desktop and in the browser alike: the music is
// kept compressed so that a page's first visit stays small.
#include <cstdlib>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/audio/audio_clip.h"
#include "platform/io/file_text.h"

namespace platform {
namespace {

// Far above the game's music (a few hundred kilobytes); a larger file is not one of its clips.
constexpr FileCap kOggCap{64u << 20, "an Ogg Vorbis clip"};
// Ten minutes of stereo at 48 kHz: more than any clip needs, little enough to decode at load.
constexpr int kMaxDecodedFrames = 10 * 60 * 48000;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadOgg(const std::filesystem::path& path) {
    return LoadFile(path, kOggCap, &FromOgg);
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes.size() > std::size_t(1) << 30) return Fail(name, "not an Ogg Vorbis file");
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
    if (!v) return Fail(name, "not an Ogg Vorbis file (stb_vorbis error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const unsigned frames = stb_vorbis_stream_length_in_samples(v);
    if (info.channels < 1 || info.channels > 2) {
        stb_vorbis_close(v);
        return Fail(name, std::to_string(info.channels) + " channels (mono or stereo only)");
    }
    if (frames == 0 || frames > unsigned(kMaxDecodedFrames)) {
        stb_vorbis_close(v);
        return Fail(name, frames == 0 ? "no samples" : "longer than ten minutes");
    }
    std::vector<float> data(std::size_t(frames) * std::size_t(info.channels));
    std::size_t done = 0;
    while (done < frames) {
        const int got = stb_vorbis_get_samples_float_interleaved(v, info.channels, data.data() + done * std::size_t(info.channels),
                                                                 int((frames - done) * unsigned(info.channels)));
        if (got <= 0) break;
        done += std::size_t(got);
    }
    stb_vorbis_close(v);
    if (done == 0) return Fail(name, "broken Ogg Vorbis data");
    // A stream that ends early (cut off) keeps what decoded.
    data.resize(done * std::size_t(info.channels));
    return Create(std::move(name), std::move(data), info.channels, int(info.sample_rate));
}

}  // namespace platform

// The decoder itself, compiled once here.
#undef STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
