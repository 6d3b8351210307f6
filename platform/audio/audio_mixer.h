#pragma once
// Mixes every playing voice into interleaved float stereo at the output rate. It knows no
// device: the desktop backend pulls blocks from its audio callback, and headless tests pull
// blocks by hand to hear what was played. With nobody pulling, voices stand still.
//
// Device contract (the SDL backend): on the game thread, open the device for AUDIO_F32SYS,
// 2 channels, and call SetOutputRate(obtained.freq) before unpausing it (this first touch of
// Main() also hooks the mixer into the frame, which must happen on the game thread). From the
// callback call Pull(reinterpret_cast<float*>(stream), len / (2 * sizeof(float))). One thread
// pulls at a time.
//
// Locking: one short mutex, no lock-free queue. Pull holds it while it mixes one block (about
// 50-70 µs for 32 voices of a 10 ms block, see bench/audio_bench.cpp), so a game-thread call waits
// at most that once a block; game-thread calls hold it only to change a field, so the device
// never waits long. Pull does not allocate, and clips whose last voice ended are released on
// the game thread at the end of the next frame (Pull frees one itself only when more than 256
// voices end between two frames).

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class AudioClip;

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kDefaultRate = 48000;
    /// One-shots one source can hold at once; a further one replaces the oldest.
    static constexpr int kMaxOneShotsPerSource = 16;

    /// How the sum is kept inside ±1. Limiter: instant gain reduction on a peak, then a 60 ms
    /// recovery, so loud bursts keep their shape. Clamp: samples cut at ±1 (distorts).
    enum class ClipMode { Limiter, Clamp };

    /// Per-source settings, read at every block so changes reach voices already playing.
    struct SourceParams {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool mute = false;
        bool loop = false;
    };
    /// What the game thread sees of a source's main clip.
    struct MainState {
        bool playing = false;  // started, not ended, not stopped (true while paused too)
        bool paused = false;
        double position = 0;  // in the clip's frames
    };
    /// Names a source's channel; 0 is never a valid one.
    using Channel = std::uint64_t;

    /// The mixer every AudioSource plays through. Never destroyed, so sources freed at exit are safe.
    static AudioMixer& Main();

    explicit AudioMixer(int outputRate = kDefaultRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Output frames per second. Voices keep their place in seconds when it changes.
    int outputRate() const;
    /// Values outside 8000..384000 are refused with an error.
    void SetOutputRate(int rate);
    ClipMode clipMode() const;
    void SetClipMode(ClipMode mode);

    /// Fills `frames` stereo frames (L, R interleaved) and moves every voice on. Thread-safe.
    void Pull(float* out, int frames);
    /// The same into a new buffer; for tests and tools.
    std::vector<float> Pull(int frames);

    /// Gain on everything (the listener's volume), clamped to 0..1.
    void SetMasterVolume(float volume);
    float masterVolume() const;
    /// While paused, Pull gives silence and no voice moves.
    void SetPaused(bool paused);
    bool paused() const;

    /// Voices sounding or waiting to be mixed: main clips playing (or paused) and one-shots.
    int voiceCount() const;

    // ---- per source; all thread-safe, unknown or closed channels are ignored ----
    /// A new silent channel. The caller closes it.
    Channel Open();
    /// Stops its voices and forgets it.
    void Close(Channel channel);
    void SetParams(Channel channel, const SourceParams& params);
    /// Starts `clip` as the channel's main voice at `position` frames, replacing any main voice.
    void PlayMain(Channel channel, std::shared_ptr<const AudioClip> clip, double position = 0);
    /// Stops the main voice and, when `oneShotsToo`, every one-shot.
    void Stop(Channel channel, bool oneShotsToo);
    void SetMainPaused(Channel channel, bool paused);
    /// Moves the main voice to `position` frames (kept within the clip).
    void SeekMain(Channel channel, double position);
    /// Plays `clip` once on the channel at `scale` × the channel's volume, over whatever plays.
    void PlayOneShot(Channel channel, std::shared_ptr<const AudioClip> clip, float scale);
    MainState State(Channel channel) const;
    /// One-shots still sounding on the channel.
    int oneShotCount(Channel channel) const;

    /// Releases clips of ended voices; the engine calls it once a frame on the game thread.
    void ReleaseEnded();
    /// Every channel closed, master volume 1, unpaused, limiter at rest (a fresh engine).
    void Reset();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float scale = 1.0f;
    };
    struct Slot {
        std::uint32_t generation = 0;
        bool open = false;
        SourceParams params;
        Voice main;  // clip empty when none
        bool mainPaused = false;
        std::vector<Voice> oneShots;
    };

    Slot* Find(Channel channel);
    const Slot* Find(Channel channel) const;
    // Mixes one voice into _scratch; false once a voice without loop has run off its end.
    bool MixVoice(Voice& voice, float gain, float pitch, bool loop, int frames);
    void Retire(std::shared_ptr<const AudioClip>&& clip);

    mutable std::mutex _mutex;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<float> _scratch;
    std::vector<std::shared_ptr<const AudioClip>> _ended;  // capacity kept, so Pull does not allocate
    int _rate;
    ClipMode _clipMode = ClipMode::Limiter;
    float _master = 1.0f;
    bool _paused = false;
    float _limiterGain = 1.0f;
};

}  // namespace platform
