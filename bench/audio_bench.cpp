// Mixing 32 looping voices into one 10 ms block at 48 kHz, with the limiter and with a plain
// clamp, at the output rate and resampled, beside a plain sum of 32 buffers with a clamp:
// the floor any mixer of this many voices pays.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"

namespace {

// Measures what the mixer needs for one block of sound and sets it beside a bare loop that sums,
// scales and clamps the same number of voices. Clips and buffers are made before the timed loops,
// so the iterations cover only the mixing. Each iteration yields 10 ms of stereo sound, so its
// time can be read directly against a 10 ms budget.
constexpr int kVoices = 32;
constexpr int kBlock = 480;  // 10 ms at 48 kHz

std::shared_ptr<platform::AudioClip> Tone(int rate, int channels, float hz) {
    std::vector<float> d(static_cast<std::size_t>(rate) * channels);  // one second
    // i / channels is an integer division, so both samples of a stereo frame get the same phase:
    // samples 6 and 7 both belong to frame 3.
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = 0.2f * std::sin(6.2831853f * hz * static_cast<float>(i / channels) / rate);
    return platform::AudioClip::Create("tone", std::move(d), channels, rate);
}

void BM_Mix32Voices(benchmark::State& state) {
    // The first argument picks the limiter (1) or the clamp (0), the second the clip rate. At
    // 22050 the clips do not match the 48000 Hz mixer and have to be resampled.
    const auto mode = state.range(0) ? platform::AudioMixer::ClipMode::Limiter : platform::AudioMixer::ClipMode::Clamp;
    const int clipRate = static_cast<int>(state.range(1));
    platform::AudioMixer mixer(48000);
    mixer.SetClipMode(mode);
    std::vector<platform::AudioMixer::Channel> channels;
    for (int v = 0; v < kVoices; ++v) {
        auto ch = mixer.Open();
        // Looping keeps the one-second clips playing however many iterations run; otherwise the
        // voices would end and later blocks would be cheaper.
        mixer.SetParams(ch, {.volume = 0.8f, .pitch = 1.0f, .mute = false, .loop = true});
        // Mono and stereo clips alternate, and tones run from 200 to 1347 Hz. The differing start
        // positions keep the voices from reaching their loop points together.
        mixer.PlayMain(ch, Tone(clipRate, 1 + v % 2, 200.0f + 37.0f * v), v * 101.0);
        channels.push_back(ch);
    }
    // Interleaved stereo: 480 frames need 960 floats.
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        mixer.Pull(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat the written samples as observed, so the stores stay in the
        // loop.
        benchmark::ClobberMemory();
    }
    // Should read 32; a lower number would mean that voices had dropped out and the timing covers
    // less work.
    state.counters["voices"] = mixer.voiceCount();
    state.SetLabel(std::string(state.range(0) ? "limiter" : "clamp") + (clipRate == 48000 ? ", 48 kHz clips" : ", 22.05 kHz clips"));
}
BENCHMARK(BM_Mix32Voices)->Args({1, 48000})->Args({0, 48000})->Args({1, 22050})->Args({0, 22050})->Unit(benchmark::kMicrosecond);

void BM_PlainSum32Buffers(benchmark::State& state) {
    std::vector<std::vector<float>> voices;
    for (int v = 0; v < kVoices; ++v) {
        std::vector<float> d(kBlock);
        for (int i = 0; i < kBlock; ++i) d[static_cast<std::size_t>(i)] = 0.2f * std::sin(0.01f * (v + 1) * i);
        voices.push_back(std::move(d));
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        // The loops below add to what is there, so the block has to start from silence each time.
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& d : voices)
            for (int i = 0; i < kBlock; ++i) {
                // Each mono sample goes to both sides with the gain of 0.8 that the mixer
                // benchmark also uses.
                out[2 * static_cast<std::size_t>(i)] += d[static_cast<std::size_t>(i)] * 0.8f;
                out[2 * static_cast<std::size_t>(i) + 1] += d[static_cast<std::size_t>(i)] * 0.8f;
            }
        // If all peaks met, the sum would be 32 * 0.2 * 0.8 = 5.12, far outside the range, so the
        // clamp is needed work here.
        for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel("baseline");
}
BENCHMARK(BM_PlainSum32Buffers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
