#pragma once
// Sound data: float samples, interleaved by channel, at the clip's own rate. Immutable once made,
// so the mixer's thread can read it while the game thread holds it too.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

struct FileCap;

class AudioClip : public Object {
public:
    struct Key {};
    AudioClip(Key, std::string name, std::vector<float> data, int channels, int frequency);

    /// A clip from samples made in code (interleaved when stereo). Null, with an error logged,
    /// for a channel count other than 1 or 2, a rate outside 1..384000 or a ragged sample count.
    /// Non-finite samples are replaced by silence (with a warning).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> data, int channels, int frequency);
    /// A 16-bit PCM WAV file (mono or stereo); the clip is named after the file's stem.
    /// Null, with an error naming the file and the fault, when it cannot be read or is not one.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
    /// The same from bytes in memory; `name` names the clip and the log lines.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);
    /// An Ogg Vorbis file (mono or stereo), decoded whole; named and failing as LoadWav.
    static std::shared_ptr<AudioClip> LoadOgg(const std::filesystem::path& path);
    /// The same from bytes in memory.
    static std::shared_ptr<AudioClip> FromOgg(std::string name, std::span<const std::uint8_t> bytes);
    /// 16-bit PCM WAV bytes of this clip (samples beyond ±1 are clamped).
    std::vector<std::uint8_t> ToWav() const;

    int channels() const { return _channels; }
    /// Sample frames per second.
    int frequency() const { return _frequency; }
    /// Length in sample frames (one sample per channel each).
    std::size_t samples() const { return _frames; }
    /// Length in seconds.
    float length() const { return static_cast<float>(static_cast<double>(_frames) / _frequency); }
    /// Interleaved samples, samples() × channels() of them.
    std::span<const float> data() const { return _data; }

private:
    using Decode = std::shared_ptr<AudioClip> (*)(std::string name, std::span<const std::uint8_t> bytes);
    // Reads a sound file within `cap`, decodes it, names the clip after the file's stem.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path, const FileCap& cap, Decode decode);
    // Null, with the error line every loader writes.
    static std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& why);

    std::vector<float> _data;
    int _channels;
    int _frequency;
    std::size_t _frames;
};

}  // namespace platform
