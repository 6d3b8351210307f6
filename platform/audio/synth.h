#pragma once
// Sounds made in code: oscillators with ADSR envelopes, pitch sweeps and one-pole filters,
// layered into one mono sound, plus ready recipes for the game's effects and a music loop
// builder. Everything is deterministic for a given seed, so a sound is the same on every run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain as a level 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f;
    float release = 0.05f;
    /// Level `t` seconds into a note held for `hold` seconds; the release starts from whatever
    /// level the note had reached when it was let go.
    float Level(float t, float hold) const;
};

/// One layer of a sound.
struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;  // Hz at the start
    float frequencyEnd = 0;    // Hz at the end of the tone (exponential glide); 0: no sweep
    float start = 0;           // seconds into the sound
    float hold = 0.1f;         // seconds until the release begins
    float gain = 0.5f;
    float duty = 0.5f;  // share of the period a square wave spends high
    Envelope envelope;
    float lowPass = 0;     // cutoff Hz; 0: off
    float lowPassEnd = 0;  // cutoff at the end (exponential glide); 0: fixed
    float highPass = 0;    // cutoff Hz; 0: off
};

/// A music loop: one chord a bar, drum and bass rows of steps ('x' hits; for bass and arpeggio a
/// digit picks the chord note, '.' rests). Rows shorter than a bar repeat.
struct MusicPattern {
    float bpm = 112.0f;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    std::vector<std::vector<int>> chords{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // MIDI notes
    std::string bass = "0..0..0.0..2..1.";
    std::string kick = "x.....x.x.......";
    std::string snare = "....x.......x...";
    std::string hat = "x.x.x.x.x.x.x.xx";
    float chordGain = 0.07f, bassGain = 0.22f, drumGain = 0.5f;
    /// The kick's pitch sweep, from its strike down to its body (Hz); the bass's filter (Hz).
    /// Higher values carry on a small speaker that cannot move the air of a deep kick.
    float kickFrom = 140.0f, kickTo = 42.0f, bassLowPass = 700.0f;
    /// Plucked notes an octave above the chord; empty: none.
    std::string arp;
    float arpGain = 0.08f;
    /// Share of the arpeggio fed back through a dotted-eighth echo (0..0.9); 0: dry.
    float arpEcho = 0;
    /// True: the tail of the last notes folds onto the start, for a source that loops. False:
    /// the sound rings out past the last bar, for a track that ends and is started again.
    bool seamless = true;
};

class Synth {
public:
    /// Out-of-range rates (below 8000 or above 192000) fall back to 44100 with a warning.
    explicit Synth(int sampleRate = 44100, std::uint32_t seed = 1);

    /// Mixes one tone in, growing the sound to hold it. Bad fields (non-finite, negative times,
    /// frequencies outside 0..rate/2) are fixed up with a warning.
    Synth& Add(Tone tone);
    /// Folds everything past `frames` back onto the start, so the sound loops without a seam.
    void WrapTo(std::size_t frames);
    /// A feedback echo: each repeat `delay` seconds after the last at `feedback` (0..0.9) of its
    /// level, mixed in at `mix`; the sound grows to hold the repeats until they fade out.
    Synth& Echo(float delay, float feedback, float mix);
    /// Adds another sound (of the same rate) `start` seconds in, at `gain`.
    Synth& Mix(const Synth& other, float gain = 1.0f, float start = 0);

    int sampleRate() const { return _rate; }
    float length() const { return static_cast<float>(_samples.size()) / _rate; }
    const std::vector<float>& samples() const { return _samples; }
    /// The sound as a mono clip, scaled down to `peak` if louder (never up).
    std::shared_ptr<AudioClip> Build(std::string name, float peak = 0.9f) const;

    /// The frequency of a MIDI note number (69 = A 440 Hz).
    static float Midi(float note);

    // Ready sounds for the game.
    static std::shared_ptr<AudioClip> Click();
    static std::shared_ptr<AudioClip> Whoosh();
    static std::shared_ptr<AudioClip> Hit();
    static std::shared_ptr<AudioClip> Explosion();
    static std::shared_ptr<AudioClip> Laser();
    static std::shared_ptr<AudioClip> Coin();
    /// Exactly the pattern's bars long, seamless when looped. Null, with an error, without chords
    /// or with a tempo or bar shape that cannot be played.
    static std::shared_ptr<AudioClip> MusicLoop(const MusicPattern& pattern = {}, std::string name = "music");

private:
    int _rate;
    std::uint32_t _noise;
    std::vector<float> _samples;
};

}  // namespace platform
