/*
 * Renders sounds into one mono float buffer. Add computes a tone frame by frame and sums it onto
 * what the buffer already holds, so overlapping layers may go past ±1; Build then scales a copy
 * down to the wanted peak. Echo, Mix and WrapTo work on the buffer as it stands, so they belong
 * after the tones they should affect. The recipes and MusicLoop are sequences of these calls on
 * local Synths with fixed seeds. Noise state carries over from tone to tone, so reordering noise
 * layers can change the result.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"

namespace platform {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Band-limited step correction for the saw and square edges; keeps their upper harmonics
// from folding back as audible whistles.
float PolyBlep(float t, float dt) {
    // `t` is the phase and `dt` the phase covered in one frame, so the frames on either side of a
    // jump at phase 0 are pulled towards its middle. At t = 0 this gives -1, turning the square's
    // +1 into 0; by t = dt it has faded out.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Finite values go to the nearer limit; NaN and infinity take `fallback`. A duty of 1.5 becomes
// 0.99, a NaN duty 0.5. True means the value was left alone.
bool Fix(float& value, float lo, float hi, float fallback, const char* what) {
    if (std::isfinite(value) && value >= lo && value <= hi) return true;
    const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
    Debug::LogWarning(std::string("Synth: ") + what + " " + std::to_string(value) + " out of range; " +
                      std::to_string(fixed) + " used");
    value = fixed;
    return false;
}

}  // namespace

float Envelope::Level(float t, float hold) const {
    // A zero attack or decay fails its comparison, so neither division meets a zero. With attack
    // 0.1, decay 0.1 and sustain 0.5, the level at 0.15 is 1 - 0.5 * 0.05 / 0.1 = 0.75.
    auto held = [&](float at) {
        if (at < attack) return at / attack;
        if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0.0f;
    if (t < hold) return held(t);
    // Has to precede the division: a zero release ends here as soon as t reaches hold.
    if (t >= hold + release) return 0.0f;
    // A note let go at 0.05 during an attack of 0.1 fades from 0.5, not from the sustain level.
    return held(hold) * (1.0f - (t - hold) / release);
}

// The noise generator is built from shifts and xors, which would keep a zero state at zero, hence
// the 1.
Synth::Synth(int sampleRate, std::uint32_t seed) : _rate(sampleRate), _noise(seed ? seed : 1) {
    if (sampleRate < 8000 || sampleRate > 192000) {
        Debug::LogWarning("Synth: sample rate " + std::to_string(sampleRate) + " out of range; 44100 used");
        _rate = 44100;
    }
}

// Twelve notes double the frequency: 57 gives 220 Hz, 81 gives 880 Hz.
float Synth::Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

Synth& Synth::Add(Tone tone) {
    const float nyquist = _rate * 0.5f;
    // These change this call's own copy of the tone. The order matters where one field is
    // another's fallback: frequency before frequencyEnd, lowPass before lowPassEnd.
    Fix(tone.start, 0, 3600, 0, "start");
    Fix(tone.hold, 0, 3600, 0, "hold");
    Fix(tone.gain, 0, 10, 0, "gain");
    Fix(tone.duty, 0.01f, 0.99f, 0.5f, "duty");
    Fix(tone.envelope.attack, 0, 60, 0, "attack");
    Fix(tone.envelope.decay, 0, 60, 0, "decay");
    Fix(tone.envelope.sustain, 0, 1, 1, "sustain");
    Fix(tone.envelope.release, 0, 60, 0, "release");
    if (tone.wave != Wave::Noise) Fix(tone.frequency, 1, nyquist, 440, "frequency");
    // Zero stands for "off" here and in the filters, so it skips the check, which would raise it
    // to 1 Hz.
    if (tone.frequencyEnd != 0) Fix(tone.frequencyEnd, 1, nyquist, tone.frequency, "end frequency");
    if (tone.lowPass != 0) Fix(tone.lowPass, 1, nyquist, 0, "low-pass cutoff");
    if (tone.lowPassEnd != 0) Fix(tone.lowPassEnd, 1, nyquist, tone.lowPass, "low-pass end cutoff");
    if (tone.highPass != 0) Fix(tone.highPass, 1, nyquist, 0, "high-pass cutoff");

    // Attack and decay run inside the hold and add no length: hold 0.5 and release 0.25 at 44100
    // make 33075 frames.
    const float total = tone.hold + tone.envelope.release;
    const auto first = static_cast<std::size_t>(std::lround(tone.start * _rate));
    const auto frames = static_cast<std::size_t>(std::ceil(total * _rate));
    // Also keeps 1 / frames below from dividing by zero. A silent tone neither lengthens the sound
    // nor advances the noise.
    if (frames == 0 || tone.gain == 0) return *this;
    if (_samples.size() < first + frames) _samples.resize(first + frames, 0.0f);

    const float dt = 1.0f / _rate;
    // The per-frame ratio whose product over all frames, release included, is end / start. A glide
    // from 1800 to 900 Hz is therefore near 1273 Hz halfway, not 1350.
    const float sweep = tone.frequencyEnd > 0 ? std::pow(tone.frequencyEnd / tone.frequency, 1.0f / frames) : 1.0f;
    const bool lowPassSweeps = tone.lowPass > 0 && tone.lowPassEnd > 0;
    const float cutoffSweep = lowPassSweeps ? std::pow(tone.lowPassEnd / tone.lowPass, 1.0f / frames) : 1.0f;
    // One-pole smoothing factor: the share of the gap to the input closed each frame. A cutoff of
    // 1800 Hz at 44100 gives about 0.226.
    const float highA = tone.highPass > 0 ? 1.0f - std::exp(-kTwoPi * tone.highPass * dt) : 0.0f;
    float lowA = tone.lowPass > 0 ? 1.0f - std::exp(-kTwoPi * tone.lowPass * dt) : 1.0f;
    float freq = tone.frequency, cutoff = tone.lowPass;
    float phase = 0, low = 0, highState = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float step = freq * dt;
        float v = 0;
        switch (tone.wave) {
            case Wave::Sine: v = std::sin(kTwoPi * phase); break;
            case Wave::Square:
                v = phase < tone.duty ? 1.0f : -1.0f;
                v += PolyBlep(phase, step);
                // The falling edge sits at phase `duty`, so the phase is shifted to bring that
                // edge to 0: with duty 0.3, phase 0.4 becomes 0.1.
                v -= PolyBlep(std::fmod(phase + 1.0f - tone.duty, 1.0f), step);
                break;
            case Wave::Saw: v = 2.0f * phase - 1.0f - PolyBlep(phase, step); break;
            // Runs from 1 at phase 0 to -1 at 0.5 and back; with no jump in it, it needs no
            // PolyBlep.
            case Wave::Triangle: v = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
            case Wave::Noise:
                // A 32-bit xorshift; dividing by 2^31 and taking off 1 maps the state to -1..1.
                _noise ^= _noise << 13;
                _noise ^= _noise >> 17;
                _noise ^= _noise << 5;
                v = static_cast<float>(_noise) / 2147483648.0f - 1.0f;
                break;
        }
        // Adding up steps keeps the wave continuous while `freq` glides; computing the phase from
        // time and the current frequency would make it jump.
        phase += step;
        phase -= std::floor(phase);
        freq *= sweep;
        if (tone.lowPass > 0) {
            low += lowA * (v - low);
            v = low;
            // The factor depends on the cutoff, so a moving cutoff needs a new one each frame.
            if (lowPassSweeps) {
                cutoff *= cutoffSweep;
                lowA = 1.0f - std::exp(-kTwoPi * cutoff * dt);
            }
        }
        // What a one-pole low-pass keeps is subtracted, leaving the highs. It runs on the already
        // low-passed signal, so both together pass a band.
        if (highA > 0) {
            highState += highA * (v - highState);
            v -= highState;
        }
        // Envelope time counts from the tone's own start, not the sound's.
        _samples[first + i] += v * tone.gain * tone.envelope.Level(static_cast<float>(i) * dt, tone.hold);
    }
    return *this;
}

void Synth::WrapTo(std::size_t frames) {
    // The modulo below needs a non-zero length.
    if (frames == 0) {
        _samples.clear();
        return;
    }
    // With 4 frames, samples 4 and 8 land on 0, and 5 and 9 on 1. A sound shorter than `frames` is
    // padded with silence instead.
    for (std::size_t i = frames; i < _samples.size(); ++i) _samples[i % frames] += _samples[i];
    _samples.resize(frames, 0.0f);
}

Synth& Synth::Echo(float delay, float feedback, float mix) {
    Fix(delay, 0.001f, 10, 0.25f, "echo delay");
    Fix(feedback, 0, 0.9f, 0, "echo feedback");
    Fix(mix, 0, 1, 0, "echo mix");
    const auto step = static_cast<std::size_t>(std::lround(delay * _rate));
    if (step == 0 || mix == 0 || _samples.empty()) return *this;
    // Repeats until they are 60 dB down.
    int repeats = 1;
    // Mix 0.5 and feedback 0.5 give 10 repeats. Without feedback there is one; the cap of 64
    // bounds the growth at high feedback.
    for (float level = mix; feedback > 0 && level > 0.001f && repeats < 64; level *= feedback) ++repeats;
    const std::size_t dry = _samples.size();
    std::vector<float> wet(dry + step * static_cast<std::size_t>(repeats), 0.0f);
    for (std::size_t i = 0; i < wet.size(); ++i) {
        const float in = i >= step && i - step < dry ? _samples[i - step] : 0.0f;
        // Reads a wet sample finished `step` frames earlier, so the loop must run upwards. One
        // click comes back at 1, feedback, feedback squared and so on, before `mix`.
        const float back = i >= step ? wet[i - step] * feedback : 0.0f;
        wet[i] = in + back;
    }
    _samples.resize(wet.size(), 0.0f);
    for (std::size_t i = 0; i < wet.size(); ++i) _samples[i] += wet[i] * mix;
    return *this;
}

Synth& Synth::Mix(const Synth& other, float gain, float start) {
    // Samples are added one to one without resampling, so another rate would change pitch and
    // speed.
    if (other._rate != _rate) {
        Debug::LogWarning("Synth: mixing a sound of " + std::to_string(other._rate) + " Hz into one of " +
                          std::to_string(_rate) + " Hz; left out");
        return *this;
    }
    Fix(start, 0, 3600, 0, "start");
    const auto first = static_cast<std::size_t>(std::lround(start * _rate));
    if (_samples.size() < first + other._samples.size()) _samples.resize(first + other._samples.size(), 0.0f);
    for (std::size_t i = 0; i < other._samples.size(); ++i) _samples[first + i] += other._samples[i] * gain;
    return *this;
}

std::shared_ptr<AudioClip> Synth::Build(std::string name, float peak) const {
    float top = 0;
    for (float s : _samples) top = std::max(top, std::fabs(s));
    // Scaling a copy leaves the Synth as it was, so more can be added and built again. A top of
    // 1.6 with peak 0.8 halves every sample.
    std::vector<float> data = _samples;
    if (top > peak && top > 0)
        for (float& s : data) s *= peak / top;
    return AudioClip::Create(std::move(name), std::move(data), 1, _rate);
}

std::shared_ptr<AudioClip> Synth::Click() {
    Synth s(44100, 11);
    s.Add({.wave = Wave::Sine, .frequency = 1800, .frequencyEnd = 900, .hold = 0.012f, .gain = 0.7f,
           .envelope = {0.001f, 0.01f, 0.4f, 0.02f}});
    s.Add({.wave = Wave::Noise, .hold = 0.004f, .gain = 0.3f, .envelope = {0.0005f, 0.003f, 0.2f, 0.006f}, .highPass = 3000});
    return s.Build("click", 0.8f);
}

std::shared_ptr<AudioClip> Synth::Whoosh() {
    Synth s(44100, 23);
    // The rising cutoff makes the sweep: it climbs from 350 to 2600 Hz over the full 0.3 s, hold
    // and release together.
    s.Add({.wave = Wave::Noise, .hold = 0.16f, .gain = 0.9f, .envelope = {0.09f, 0.05f, 0.8f, 0.14f},
           .lowPass = 350, .lowPassEnd = 2600, .highPass = 160});
    return s.Build("whoosh", 0.7f);
}

std::shared_ptr<AudioClip> Synth::Hit() {
    Synth s(44100, 37);
    s.Add({.wave = Wave::Sine, .frequency = 190, .frequencyEnd = 55, .hold = 0.06f, .gain = 0.9f,
           .envelope = {0.001f, 0.04f, 0.5f, 0.08f}});
    s.Add({.wave = Wave::Noise, .hold = 0.03f, .gain = 0.5f, .envelope = {0.001f, 0.02f, 0.3f, 0.05f}, .lowPass = 2500});
    s.Add({.wave = Wave::Square, .frequency = 420, .frequencyEnd = 160, .hold = 0.02f, .gain = 0.15f,
           .envelope = {0.001f, 0.01f, 0.5f, 0.03f}, .lowPass = 1800});
    return s.Build("hit", 0.85f);
}

std::shared_ptr<AudioClip> Synth::Explosion() {
    Synth s(44100, 41);
    s.Add({.wave = Wave::Noise, .hold = 0.35f, .gain = 1.0f, .envelope = {0.004f, 0.25f, 0.45f, 0.9f},
           .lowPass = 1400, .lowPassEnd = 120});
    s.Add({.wave = Wave::Sine, .frequency = 80, .frequencyEnd = 28, .hold = 0.3f, .gain = 0.8f,
           .envelope = {0.003f, 0.2f, 0.5f, 0.6f}});
    // Hold ends before attack and decay do (0.1 against 0.11 s), so the release starts at about
    // 0.37 instead of the sustain of 0.3.
    s.Add({.wave = Wave::Noise, .start = 0.05f, .hold = 0.1f, .gain = 0.3f, .envelope = {0.01f, 0.1f, 0.3f, 0.4f},
           .lowPass = 600, .highPass = 80});
    return s.Build("explosion", 0.9f);
}

std::shared_ptr<AudioClip> Synth::Laser() {
    Synth s(44100, 53);
    s.Add({.wave = Wave::Square, .frequency = 1500, .frequencyEnd = 280, .hold = 0.12f, .gain = 0.45f, .duty = 0.3f,
           .envelope = {0.002f, 0.03f, 0.7f, 0.08f}, .lowPass = 5000});
    // Starts 10 Hz above the square and ends 5 Hz above it, so the two beat against each other.
    s.Add({.wave = Wave::Saw, .frequency = 1510, .frequencyEnd = 285, .hold = 0.12f, .gain = 0.25f,
           .envelope = {0.002f, 0.03f, 0.7f, 0.08f}, .lowPass = 3500});
    return s.Build("laser", 0.75f);
}

std::shared_ptr<AudioClip> Synth::Coin() {
    Synth s(44100, 67);
    const Envelope env{0.002f, 0.05f, 0.6f, 0.12f};
    s.Add({.wave = Wave::Square, .frequency = Midi(83), .hold = 0.07f, .gain = 0.35f, .envelope = env, .lowPass = 6000});
    // Starts as the first note's hold ends, five semitones higher, over that note's release.
    s.Add({.wave = Wave::Square, .frequency = Midi(88), .start = 0.07f, .hold = 0.22f, .gain = 0.35f,
           .envelope = env, .lowPass = 6000});
    return s.Build("coin", 0.7f);
}

std::shared_ptr<AudioClip> Synth::MusicLoop(const MusicPattern& p, std::string name) {
    auto refuse = [&](const std::string& why) {
        Debug::LogError("Synth: music loop " + name + ": " + why);
        return std::shared_ptr<AudioClip>();
    };
    // NaN fails both comparisons, so it needs its own test.
    if (!std::isfinite(p.bpm) || p.bpm < 20 || p.bpm > 400) return refuse("tempo " + std::to_string(p.bpm) + " bpm");
    if (p.beatsPerBar < 1 || p.beatsPerBar > 16 || p.stepsPerBeat < 1 || p.stepsPerBeat > 8)
        return refuse("bars of " + std::to_string(p.beatsPerBar) + "x" + std::to_string(p.stepsPerBeat) + " steps");
    if (p.chords.empty()) return refuse("no chords");
    for (const auto& chord : p.chords) {
        // The bass and arpeggio take digits modulo the chord's size, which must not be zero.
        if (chord.empty()) return refuse("an empty chord");
        for (int n : chord)
            if (n < 12 || n > 120) return refuse("note " + std::to_string(n));
    }
    // A bad character in a row is a rest, reported once per row.
    auto checkRow = [&](const std::string& row, const char* label, bool digits) {
        // This only reports; the step loop rests on whatever is not a digit or 'x'. The cast
        // matters because isdigit is undefined for negative chars.
        for (char c : row)
            if (c != '.' && !(digits ? std::isdigit(static_cast<unsigned char>(c)) : c == 'x')) {
                Debug::LogWarning(std::string("Synth: music loop ") + name + ": '" + c + "' in the " + label +
                                  " row is not a step; played as a rest");
                return;
            }
    };
    checkRow(p.bass, "bass", true);
    checkRow(p.kick, "kick", false);
    checkRow(p.snare, "snare", false);
    checkRow(p.hat, "hat", false);
    checkRow(p.arp, "arpeggio", true);
    // `step` counts within the bar, so each bar restarts the row: a 4-character row plays four
    // times in 16 steps, and a 16-character row loses its last 4 in a bar of 12.
    auto at = [](const std::string& row, int step) { return row.empty() ? '.' : row[step % row.size()]; };

    Synth s(44100, 97);
    // Kept apart from `s` so that the echo touches the arpeggio alone.
    Synth arp(44100, 101);
    // At 112 bpm and 4 steps a beat, a step lasts about 0.134 s and a bar of 16 about 2.14 s.
    const float stepSec = 60.0f / p.bpm / p.stepsPerBeat;
    const int steps = p.beatsPerBar * p.stepsPerBeat;
    const float barSec = stepSec * steps;
    for (std::size_t bar = 0; bar < p.chords.size(); ++bar) {
        const auto& chord = p.chords[bar];
        // Multiplied from the index rather than summed, so rounding does not build up over the
        // bars.
        const float barStart = barSec * bar;
        for (int note : chord) {
            // At the default tempo the 0.25 s release outlasts the 8% of the bar left after the
            // hold and blends into the next chord.
            s.Add({.wave = Wave::Triangle, .frequency = Midi(note), .start = barStart, .hold = barSec * 0.92f,
                   .gain = p.chordGain, .envelope = {0.04f, 0.3f, 0.7f, 0.25f}, .lowPass = 1800});
            // Tuned 0.3% sharp, so it drifts slowly against the triangle: 220.66 against 220 Hz
            // for note 57.
            s.Add({.wave = Wave::Saw, .frequency = Midi(note) * 1.003f, .start = barStart, .hold = barSec * 0.92f,
                   .gain = p.chordGain * 0.4f, .envelope = {0.08f, 0.3f, 0.6f, 0.25f}, .lowPass = 900});
        }
        for (int step = 0; step < steps; ++step) {
            const float t = barStart + stepSec * step;
            const char b = at(p.bass, step);
            if (std::isdigit(static_cast<unsigned char>(b))) {
                // Digits past the chord wrap around: in {57, 60, 64}, '2' plays 64 - 12 = 52 and
                // '3' plays 57 - 12 = 45.
                const int note = chord[static_cast<std::size_t>(b - '0') % chord.size()] - 12;
                s.Add({.wave = Wave::Saw, .frequency = Midi(note), .start = t, .hold = stepSec * 1.5f, .gain = p.bassGain,
                       .envelope = {0.004f, 0.08f, 0.6f, 0.06f}, .lowPass = p.bassLowPass});
            }
            if (at(p.kick, step) == 'x')
                s.Add({.wave = Wave::Sine, .frequency = p.kickFrom, .frequencyEnd = p.kickTo, .start = t, .hold = 0.09f,
                       .gain = p.drumGain, .envelope = {0.001f, 0.1f, 0.5f, 0.12f}});
            if (at(p.snare, step) == 'x') {
                s.Add({.wave = Wave::Noise, .start = t, .hold = 0.04f, .gain = p.drumGain * 0.5f,
                       .envelope = {0.001f, 0.03f, 0.4f, 0.12f}, .lowPass = 7000, .highPass = 900});
                s.Add({.wave = Wave::Triangle, .frequency = 185, .start = t, .hold = 0.03f, .gain = p.drumGain * 0.3f,
                       .envelope = {0.001f, 0.02f, 0.4f, 0.06f}});
            }
            const char a = at(p.arp, step);
            if (std::isdigit(static_cast<unsigned char>(a))) {
                const int note = chord[static_cast<std::size_t>(a - '0') % chord.size()] + 12;
                // The hold ends early in the decay, at a level of about 0.93, so the 0.2 s release
                // shapes most of the pluck.
                arp.Add({.wave = Wave::Triangle, .frequency = Midi(note), .start = t, .hold = 0.02f, .gain = p.arpGain,
                         .envelope = {0.003f, 0.25f, 0.0f, 0.2f}, .lowPass = 3000});
                arp.Add({.wave = Wave::Sine, .frequency = Midi(note + 12), .start = t, .hold = 0.01f, .gain = p.arpGain * 0.3f,
                         .envelope = {0.002f, 0.12f, 0.0f, 0.1f}});
            }
            if (at(p.hat, step) == 'x')
                s.Add({.wave = Wave::Noise, .start = t, .hold = 0.005f, .gain = p.drumGain * 0.25f,
                       .envelope = {0.001f, 0.004f, 0.5f, 0.035f}, .highPass = 6000});
        }
    }
    // Has to run before the arpeggio is mixed in. Three steps are a dotted eighth at 4 steps a
    // beat; the slowest pattern accepted gives 9 s, within Echo's limit of 10.
    if (p.arpEcho > 0) arp.Echo(stepSec * 3, std::min(p.arpEcho, 0.9f), 0.5f);
    s.Mix(arp);
    // Rounded once for the whole loop, not per bar: the default pattern comes to 378000 frames.
    const auto bars = static_cast<std::size_t>(std::lround(barSec * p.chords.size() * s.sampleRate()));
    if (p.seamless) {
        s.WrapTo(bars);
    } else {
        // The inaudible end of the last echoes would only lengthen the pause before a restart.
        std::size_t end = s._samples.size();
        while (end > bars && std::fabs(s._samples[end - 1]) < 0.002f) --end;
        s._samples.resize(end);
    }
    return s.Build(std::move(name), 0.8f);
}

}  // namespace platform
