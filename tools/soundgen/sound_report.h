#pragma once
// What a sound looks like to the eye: length, peak, loudness and where its energy sits in the
// spectrum. Used to check generated files and a simulator run's recording without a speaker.

#include <array>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
}

namespace soundgen {

class SoundReport {
public:
    /// Upper edges (Hz) of the bands energy is summed in; the last band runs to half the rate.
    static constexpr std::array<float, 4> kBandEdges{150, 600, 2500, 8000};

    /// Measures a clip; stereo is folded to mono for the spectrum.
    static SoundReport Of(const platform::AudioClip& clip);

    float seconds = 0;
    float peakDb = -120;  // dBFS of the largest sample
    float rmsDb = -120;   // dBFS over the whole sound
    /// dBFS of the loudest 50 ms window: how loud it sounds at its strongest.
    float loudestDb = -120;
    float centroidHz = 0;
    /// Shares of energy per band (sub, low, mid, high, air), summing to 1 when there is any.
    std::array<float, 5> bands{};
    int clippedSamples = 0;  // at or beyond ±1
    /// RMS dBFS of each whole second (for long recordings).
    std::vector<float> secondsDb;

    /// One line: name, length, levels, centroid and band shares.
    std::string Line(const std::string& name) const;
};

}  // namespace soundgen
