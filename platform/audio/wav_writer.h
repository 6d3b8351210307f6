#pragma once
// Streams interleaved float frames to a 16-bit PCM WAV file as they are played, so a long run
// never holds its whole sound in memory. The header's sizes are filled in by Close.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

class WavWriter {
public:
    WavWriter() = default;
    /// Closes the file if it is still open.
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Creates (or replaces) `path` for `channels` (1 or 2) at `rate` frames a second. False, with
    /// error() naming the file and the cause, when it cannot be written.
    [[nodiscard]] bool Open(const std::filesystem::path& path, int rate, int channels = 2);
    /// Appends whole frames (samples beyond ±1 are clamped). Ignored when not open; a failed
    /// write is kept for Close to report.
    void Write(std::span<const float> interleaved);
    /// Writes the sizes into the header and closes. False, with error(), when anything failed.
    bool Close();

    bool isOpen() const { return _file != nullptr; }
    /// Frames written so far.
    std::uint64_t frames() const { return _frames; }
    const std::string& error() const { return _error; }

private:
    void Fail(const std::string& why);

    std::FILE* _file = nullptr;
    std::string _path;
    std::string _error;
    int _channels = 2;
    int _rate = 0;
    std::uint64_t _frames = 0;
    bool _failed = false;
};

}  // namespace platform
