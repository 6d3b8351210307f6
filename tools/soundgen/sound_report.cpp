/*
 * Turns a clip into level and spectrum figures and formats them as one line of text. Of makes a
 * single pass over the interleaved samples for peak, RMS and clipping while building a mono mix,
 * which the windowed levels and the spectrum then read. Fft works in place on a buffer refilled
 * for each frame, and the summed bin powers become a centroid and band shares. Line only formats
 * the stored results.
 */
#include "tools/soundgen/sound_report.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <cstdio>

#include "platform/audio/audio_clip.h"

namespace soundgen {
namespace {

// Must stay a power of two, because Fft halves and doubles its way through the length.
constexpr std::size_t kFft = 2048;

// Takes power, not amplitude, hence the factor 10: a peak of 0.5 is passed as 0.25 and gives about
// -6 dB. The floor keeps log10 away from zero.
float Db(double power) { return power > 1e-12 ? static_cast<float>(10.0 * std::log10(power)) : -120.0f; }

void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, with j counting in reverse. For n = 8, i = 1 gives j =
    // 4, so those two swap; i < j stops the pair being swapped back later.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges transforms of length len / 2 into length len, with wn stepping around the unit
    // circle.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

}  // namespace

SoundReport SoundReport::Of(const platform::AudioClip& clip) {
    SoundReport r;
    const int channels = clip.channels();
    const auto data = clip.data();
    const std::size_t frames = clip.samples();
    const int rate = clip.frequency();
    r.seconds = clip.length();
    std::vector<double> mono(frames);
    double peak = 0, sum = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        double m = 0;
        for (int c = 0; c < channels; ++c) {
            const double s = data[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            // Measured per channel before the fold, since opposite channels cancel in the mix:
            // +0.5 and -0.5 peak at 0.5 but average to 0.
            peak = std::max(peak, std::fabs(s));
            sum += s * s;
            if (std::fabs(s) >= 1.0) ++r.clippedSamples;
            m += s;
        }
        mono[i] = m / channels;
    }
    // Leaves an empty clip at its default levels and avoids dividing by zero below.
    if (frames == 0) return r;
    r.peakDb = Db(peak * peak);
    r.rmsDb = Db(sum / static_cast<double>(frames * static_cast<std::size_t>(channels)));

    const std::size_t window = static_cast<std::size_t>(rate / 20);
    double loudest = 0;
    for (std::size_t at = 0; at < frames; at += window / 2) {
        double w = 0;
        const std::size_t end = std::min(frames, at + window);
        for (std::size_t i = at; i < end; ++i) w += mono[i] * mono[i];
        // Divides by the full window even when the clip ends inside it, so a short tail is not
        // read as louder than it is.
        loudest = std::max(loudest, w / static_cast<double>(window));
    }
    r.loudestDb = Db(loudest);
    // Only complete seconds count: a 2.5 s clip yields two values, and one under a second yields
    // none.
    for (std::size_t at = 0; at + static_cast<std::size_t>(rate) <= frames; at += static_cast<std::size_t>(rate)) {
        double w = 0;
        for (std::size_t i = at; i < at + static_cast<std::size_t>(rate); ++i) w += mono[i] * mono[i];
        r.secondsDb.push_back(Db(w / rate));
    }

    // Hann-windowed power spectrum, half-overlapping frames; short sounds get one padded frame.
    std::vector<double> power(kFft / 2, 0.0);
    std::vector<std::complex<double>> buf(kFft);
    // With 5000 frames the starts are 0, 1024 and 2048; a start at 3072 would run past the end.
    for (std::size_t at = 0; at == 0 || at + kFft <= frames; at += kFft / 2) {
        for (std::size_t i = 0; i < kFft; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (kFft - 1));
            buf[i] = at + i < frames ? mono[at + i] * hann : 0.0;
        }
        Fft(buf);
        for (std::size_t k = 0; k < kFft / 2; ++k) power[k] += std::norm(buf[k]);
    }
    double total = 0, weighted = 0;
    // Bin 0 is skipped so a constant offset affects neither centroid nor shares.
    for (std::size_t k = 1; k < kFft / 2; ++k) {
        const double hz = static_cast<double>(k) * rate / kFft;
        total += power[k];
        weighted += power[k] * hz;
        std::size_t band = 0;
        while (band < kBandEdges.size() && hz >= kBandEdges[band]) ++band;
        r.bands[band] += static_cast<float>(power[k]);
    }
    if (total > 0) {
        r.centroidHz = static_cast<float>(weighted / total);
        for (float& b : r.bands) b = static_cast<float>(b / total);
    }
    return r;
}

std::string SoundReport::Line(const std::string& name) const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%-20s %6.2f s  peak %6.1f dB  rms %6.1f dB  loudest %6.1f dB  centroid %5.0f Hz  "
                  "bands %2.0f/%2.0f/%2.0f/%2.0f/%2.0f %%%s",
                  name.c_str(), seconds, peakDb, rmsDb, loudestDb, centroidHz, bands[0] * 100, bands[1] * 100,
                  bands[2] * 100, bands[3] * 100, bands[4] * 100, clippedSamples > 0 ? "  CLIPPED" : "");
    return text;
}

}  // namespace soundgen
