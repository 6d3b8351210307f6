/*
 * Writes a WAV file in three stages: Open puts down a header with zero sizes, Write appends
 * converted samples, and Close goes back to the start to rewrite the header from the frame count.
 * The first failure since Open is kept in `_error`; after it Write does nothing, and Close still
 * releases the file but returns false.
 */
#include "platform/audio/wav_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/io/atomic_file.h"
#include "platform/io/file_kind.h"

namespace platform {
namespace {

// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
constexpr std::uint32_t kHeaderBytes = 44;

// WAV numbers are little-endian; shifting gives that order on any host. 44100 (0xAC44) becomes 44
// AC 00 00.
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// RIFF sizes are 32-bit: a run too long for them is cut at the largest size that fits.
std::uint32_t DataBytes(std::uint64_t frames, int channels) {
    const std::uint64_t bytes = frames * static_cast<std::uint64_t>(channels) * 2;
    // Leaving out the header's size also keeps 36 + dataBytes in Header from wrapping.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max() - kHeaderBytes));
}

void Header(std::uint8_t* h, int rate, int channels, std::uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // Counts everything after these first 8 bytes: 176400 bytes of data give 176436.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<std::uint16_t>(channels));
    Put32(h + 24, static_cast<std::uint32_t>(rate));
    Put32(h + 28, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(h + 32, static_cast<std::uint16_t>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

// The result is lost here, so call Close directly to learn of a late failure.
WavWriter::~WavWriter() {
    if (_file) Close();
}

void WavWriter::Fail(const std::string& why) {
    // Later failures are often consequences of the first, so they do not replace it.
    if (!_failed) _error = _path + ": " + why;
    _failed = true;
}

bool WavWriter::Open(const std::filesystem::path& path, int rate, int channels) {
    // Finishes the previous file first; its error is cleared just below.
    if (_file) Close();
    _path = path.string();
    _error.clear();
    _failed = false;
    _frames = 0;
    _channels = channels;
    if (channels != 1 && channels != 2) {
        Fail(std::to_string(channels) + " channels (mono or stereo only)");
        return false;
    }
    if (rate < 1 || rate > 384000) {
        Fail("bad sample rate " + std::to_string(rate));
        return false;
    }
    // Streamed, so not through AtomicFile, but under its rule: only a plain file is replaced,
    // and a missing folder is not made.
    if (std::string problem = AtomicFile::TargetProblem(path); !problem.empty()) {
        Fail(problem);
        return false;
    }
    // Non-blocking and checked once open, for whatever took the file's place meanwhile.
    const int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(std::strerror(errno));
        return false;
    }
    struct stat st{};
    std::string kind = ::fstat(fd, &st) != 0 ? std::string(std::strerror(errno)) : FileKind::Problem(st.st_mode);
    // Emptied only after the check, which is why the open flags lack O_TRUNC: something that is
    // not a plain file must not be cut.
    if (kind.empty() && ::ftruncate(fd, 0) != 0) kind = std::strerror(errno);
    if (!kind.empty() || (_file = ::fdopen(fd, "wb")) == nullptr) {
        // Comes before close, which could overwrite errno. Once fdopen succeeds, fclose releases
        // the descriptor too.
        Fail(kind.empty() ? std::string(std::strerror(errno)) : kind);
        ::close(fd);
        return false;
    }
    std::uint8_t header[kHeaderBytes];
    Header(header, rate, channels, 0);
    if (std::fwrite(header, 1, sizeof header, _file) != sizeof header) {
        Fail(std::string("cannot write: ") + std::strerror(errno));
        std::fclose(_file);
        _file = nullptr;
        return false;
    }
    // The rate is needed again for the final header.
    _rate = rate;
    return true;
}

void WavWriter::Write(std::span<const float> interleaved) {
    if (!_file || _failed) return;
    // A trailing part of a frame is dropped: 5 stereo samples make 2 frames.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(_channels);
    std::vector<std::uint8_t> bytes(frames * static_cast<std::size_t>(_channels) * 2);
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(_channels); ++i) {
        const float s = interleaved[i];
        // NaN passes through clamp unchanged and has no integer value, so non-finite samples
        // become silence.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        Put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), _file) != bytes.size()) {
        Fail(std::string("cannot write: ") + std::strerror(errno));
        return;
    }
    _frames += frames;
}

bool WavWriter::Close() {
    // Repeated calls return the same result; a writer that was never opened returns true.
    if (!_file) return !_failed;
    std::uint8_t header[kHeaderBytes];
    Header(header, _rate, _channels, DataBytes(_frames, _channels));
    if (!_failed && (std::fseek(_file, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, _file) != sizeof header))
        Fail(std::string("cannot finish the header: ") + std::strerror(errno));
    // Buffered samples may reach the disk only now, so a full disk can first show here. The stream
    // is gone even on failure, hence the reset.
    if (std::fclose(_file) != 0) Fail(std::string("cannot close: ") + std::strerror(errno));
    _file = nullptr;
    return !_failed;
}

}  // namespace platform
