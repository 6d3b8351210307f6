/*
 * Builds clips from samples or WAV bytes and writes them back as 16-bit WAV. LoadFile reads a file
 * and hands its bytes to a decoder; FromWav walks the chunks, turns the samples into floats and
 * ends in Create, which checks channels, rate and sample count before an object exists. A failure
 * on this path logs an error through Fail and returns null.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/app/debug.h"
#include "platform/io/file_text.h"

namespace platform {
namespace {

constexpr int kMaxFrequency = 384000;

// Little-endian. p[3] is widened to unsigned first, because a byte of 128 or more shifted left by
// 24 does not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Fail(const std::string& name, const std::string& why) {
    Debug::LogError("AudioClip " + name + ": " + why);
    return nullptr;
}

// Decodes under the full path, so that error lines name the file, and only then renames the clip
// to its stem.
std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, const FileCap& cap, Decode decode) {
    std::string text, problem;
    if (FileText::Read(path, cap, text, problem) != FileText::Result::Read) return Fail(path.string(), problem);
    auto clip = decode(path.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (clip) clip->setName(path.stem().string());
    return clip;
}

// Divides by channels unchecked, so callers must pass 1 or 2, as Create does. _data is declared
// before _frames and so already holds the samples when its size is read.
AudioClip::AudioClip(Key, std::string name, std::vector<float> data, int channels, int frequency)
    : Object(std::move(name)),
      _data(std::move(data)),
      _channels(channels),
      _frequency(frequency),
      _frames(_data.size() / static_cast<std::size_t>(channels)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> data, int channels, int frequency) {
    if (channels != 1 && channels != 2)
        return Fail(name, std::to_string(channels) + " channels (mono or stereo only)");
    if (frequency < 1 || frequency > kMaxFrequency) return Fail(name, "bad sample rate " + std::to_string(frequency));
    if (data.size() % static_cast<std::size_t>(channels) != 0)
        return Fail(name, std::to_string(data.size()) + " samples do not fill whole stereo frames");
    // Bad samples are repaired, not refused, and counted so that a clip full of them gives one
    // warning.
    std::size_t bad = 0;
    for (float& s : data)
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    if (bad > 0) Debug::LogWarning("AudioClip " + name + ": " + std::to_string(bad) + " non-finite samples silenced");
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(data), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    // Ten minutes of 16-bit stereo at 48 kHz; the game's longest sound is its music loop.
    constexpr FileCap kCap{128u << 20, "a sound file"};
    // Ten minutes come to 600 × 48,000 × 4 = 115,200,000 bytes, within the cap of 134,217,728.
    return LoadFile(path, kCap, &FromWav);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(name, "not a WAV file (no RIFF/WAVE header)");
    bool haveFormat = false;
    int channels = 0, frequency = 0, blockAlign = 0;
    std::size_t at = 12;
    // Steps from header to header, 4 bytes of id and 4 of size, passing over chunks it does not
    // know. Fewer than 8 bytes left ends the walk.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return Fail(name, "broken fmt chunk");
            const std::uint8_t* f = chunk + 8;
            int format = U16(f);
            const int bits = U16(f + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in the first bytes of its sub-format GUID.
            if (format == 0xFFFE && size >= 40) format = U16(f + 24);
            if (format != 1 || bits != 16)
                return Fail(name, "only 16-bit PCM is supported (format " + std::to_string(format) + ", " +
                                      std::to_string(bits) + " bits)");
            channels = U16(f + 2);
            // Capped one above the limit: a rate of 4,000,000,000 would not fit an int, whereas
            // 384001 does and Create still refuses it.
            frequency = static_cast<int>(std::min<std::uint32_t>(U32(f + 4), kMaxFrequency + 1));
            blockAlign = U16(f + 12);
            if (channels != 1 && channels != 2)
                return Fail(name, std::to_string(channels) + " channels (mono or stereo only)");
            // This also pins the block to 2 or 4 bytes, so the data branch never divides by zero.
            if (blockAlign != channels * 2) return Fail(name, "block size does not match 16-bit samples");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(name, "data chunk before the fmt chunk");
            std::size_t used = size;
            // With 1003 bytes left and 4-byte stereo blocks, 1000 are used, which is 250 frames.
            if (size > available) {
                // Streamed writers leave the size unset; a cut file still holds what was written.
                used = available - available % static_cast<std::size_t>(blockAlign);
                Debug::LogWarning("AudioClip " + name + ": data chunk runs past the end of the file; " +
                                  std::to_string(used / blockAlign) + " frames kept");
            }
            // Rounds down to whole frames, so an odd tail cannot make Create refuse the clip: 7
            // stereo bytes give 3 samples, hence 1 frame and 2 floats.
            std::vector<float> data(used / 2 / channels * channels);
            const std::uint8_t* p = bytes.data() + body;
            // The bits are reread as signed before scaling: 0x8000 becomes -32768 and so -1.0,
            // while 0x7FFF lands just under 1.
            for (std::size_t i = 0; i < data.size(); ++i)
                data[i] = static_cast<float>(static_cast<std::int16_t>(U16(p + 2 * i))) / 32768.0f;
            return Create(std::move(name), std::move(data), channels, frequency);
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return Fail(name, haveFormat ? "no data chunk" : "no fmt chunk");
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(_data.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8 is 36, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(_channels));
    Put32(out, static_cast<std::uint32_t>(_frequency));
    Put32(out, static_cast<std::uint32_t>(_frequency * _channels * 2));
    Put16(out, static_cast<std::uint16_t>(_channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (float s : _data) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps a full 1.0 within int16, which 32768 would overflow.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace platform
