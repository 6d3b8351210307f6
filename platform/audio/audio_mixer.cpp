/*
 * Mixes the voices of open channels into interleaved stereo floats. A channel is a handle to a
 * slot holding one main voice and a list of one-shots; control calls change slots, and Pull mixes
 * them block by block through MixVoice, then clamps or limits the sum. One mutex covers both
 * sides, and Find, Retire and MixVoice rely on their caller holding it. Voices that end during
 * Pull are parked in `_ended`, so that ReleaseEnded can free their clips away from the audio
 * thread.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"

namespace platform {
namespace {

constexpr int kBlock = 256;  // frames mixed per pass; scratch is sized once for it
// In seconds: the time the limiter's gain takes to recover about 63% of the way to 1.
constexpr double kLimiterRelease = 0.060;

// Linear interpolation of `run` frames whose sample and next sample both lie inside the clip.
template <int C>
double Interpolate(const float* data, double pos, double step, float gain, float* out, int run) {
    // Output is added, not assigned, so voices pile up in the scratch buffer. At position 2.25
    // with samples 0.4 and 0.8 around it, the value is 0.4 + 0.4 * 0.25 = 0.5, times the gain;
    // mono goes to both sides.
    for (int f = 0; f < run; ++f) {
        const std::size_t i = static_cast<std::size_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        const float* a = data + i * C;
        if constexpr (C == 1) {
            const float v = (a[0] + (a[1] - a[0]) * t) * gain;
            out[2 * f] += v;
            out[2 * f + 1] += v;
        } else {
            out[2 * f] += (a[0] + (a[2] - a[0]) * t) * gain;
            out[2 * f + 1] += (a[1] + (a[3] - a[1]) * t) * gain;
        }
        pos += step;
    }
    return pos;
}

}  // namespace

AudioMixer& AudioMixer::Main() {
    // Leaked on purpose: sources freed during static destruction still close their channels.
    static AudioMixer* mixer = new AudioMixer();
    return *mixer;
}

// The default rate is set first so that a refused `outputRate` still leaves a usable one.
AudioMixer::AudioMixer(int outputRate) : _rate(kDefaultRate) {
    _scratch.resize(static_cast<std::size_t>(kBlock) * kChannels);
    _ended.reserve(256);
    SetOutputRate(outputRate);
}

int AudioMixer::outputRate() const {
    std::lock_guard lock(_mutex);
    return _rate;
}

void AudioMixer::SetOutputRate(int rate) {
    if (rate < 8000 || rate > 384000) {
        // outputRate() takes the mutex itself, so the message has to be built before this method
        // locks it.
        Debug::LogError("AudioMixer: output rate " + std::to_string(rate) + " refused; keeping " +
                        std::to_string(outputRate()));
        return;
    }
    std::lock_guard lock(_mutex);
    _rate = rate;
}

AudioMixer::ClipMode AudioMixer::clipMode() const {
    std::lock_guard lock(_mutex);
    return _clipMode;
}

void AudioMixer::SetClipMode(ClipMode mode) {
    std::lock_guard lock(_mutex);
    _clipMode = mode;
    // Gain reduction left from earlier sound must not carry over into the new mode.
    _limiterGain = 1.0f;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(_mutex);
    return _master;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _paused = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard lock(_mutex);
    return _paused;
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const Slot& s : _slots)
        if (s.open) n += (s.main.clip ? 1 : 0) + static_cast<int>(s.oneShots.size());
    return n;
}

AudioMixer::Slot* AudioMixer::Find(Channel channel) {
    // The low half of a channel is the slot index and the high half its generation: slot 3 on its
    // second opening is 0x0000000200000003. Closing or reopening the slot makes older handles find
    // nothing, so late calls have no effect.
    const std::uint32_t index = static_cast<std::uint32_t>(channel & 0xFFFFFFFFu);
    const std::uint32_t generation = static_cast<std::uint32_t>(channel >> 32);
    if (index >= _slots.size()) return nullptr;
    Slot& s = _slots[index];
    return (s.open && s.generation == generation) ? &s : nullptr;
}

const AudioMixer::Slot* AudioMixer::Find(Channel channel) const {
    return const_cast<AudioMixer*>(this)->Find(channel);
}

AudioMixer::Channel AudioMixer::Open() {
    std::lock_guard lock(_mutex);
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
        // Room for the full number of one-shots is set aside here, so PlayOneShot need not
        // allocate while holding the lock.
        _slots.back().oneShots.reserve(kMaxOneShotsPerSource);
    }
    Slot& s = _slots[index];
    ++s.generation;  // the first generation is 1, so no channel is ever 0
    s.open = true;
    s.params = {};
    s.mainPaused = false;
    return (static_cast<Channel>(s.generation) << 32) | index;
}

void AudioMixer::Close(Channel channel) {
    std::shared_ptr<const AudioClip> main;
    std::vector<Voice> shots;
    {
        std::lock_guard lock(_mutex);
        Slot* s = Find(channel);
        if (!s) return;
        main = std::move(s->main.clip);
        s->main = {};
        shots.swap(s->oneShots);
        // The swap took the reserved storage along with the voices, so the slot needs new storage
        // before it is reused.
        s->oneShots.reserve(kMaxOneShotsPerSource);
        s->open = false;
        _free.push_back(static_cast<std::uint32_t>(channel & 0xFFFFFFFFu));
    }
    // Clips are let go outside the lock, where freeing cannot hold up the audio thread.
}

void AudioMixer::SetParams(Channel channel, const SourceParams& params) {
    std::lock_guard lock(_mutex);
    if (Slot* s = Find(channel)) s->params = params;
}

void AudioMixer::PlayMain(Channel channel, std::shared_ptr<const AudioClip> clip, double position) {
    if (!clip) return;
    std::lock_guard lock(_mutex);
    Slot* s = Find(channel);
    if (!s) return;
    std::swap(s->main.clip, clip);  // the old clip (if any) is freed after the lock is gone
    // After the swap the slot holds the new clip, so the limit is the new length. A start at the
    // very end is allowed; a voice that does not loop then ends at its next mix.
    s->main.position = std::clamp(position, 0.0, static_cast<double>(s->main.clip->samples()));
    s->main.scale = 1.0f;
    s->mainPaused = false;
}

void AudioMixer::Stop(Channel channel, bool oneShotsToo) {
    std::shared_ptr<const AudioClip> main;
    std::vector<Voice> shots;
    // Declared after `main` and `shots`, so it is destroyed before them and the clips are released
    // with the mutex already free.
    std::lock_guard lock(_mutex);
    Slot* s = Find(channel);
    if (!s) return;
    main = std::move(s->main.clip);
    s->main = {};
    s->mainPaused = false;
    if (oneShotsToo) {
        // Reserving before the swap hands the slot a vector with full capacity in exchange for its
        // old one.
        shots.reserve(kMaxOneShotsPerSource);
        shots.swap(s->oneShots);
    }
}

void AudioMixer::SetMainPaused(Channel channel, bool paused) {
    std::lock_guard lock(_mutex);
    if (Slot* s = Find(channel); s && s->main.clip) s->mainPaused = paused;
}

void AudioMixer::SeekMain(Channel channel, double position) {
    std::lock_guard lock(_mutex);
    Slot* s = Find(channel);
    if (!s || !s->main.clip) return;
    const double end = static_cast<double>(s->main.clip->samples());
    s->main.position = std::isfinite(position) ? std::clamp(position, 0.0, end) : 0.0;
}

void AudioMixer::PlayOneShot(Channel channel, std::shared_ptr<const AudioClip> clip, float scale) {
    if (!clip) return;
    std::shared_ptr<const AudioClip> dropped;
    std::lock_guard lock(_mutex);
    Slot* s = Find(channel);
    if (!s) return;
    // At the limit the oldest one-shot gives way to the new one; `dropped` outlives the lock, so
    // its clip is released afterwards.
    if (static_cast<int>(s->oneShots.size()) >= kMaxOneShotsPerSource) {
        dropped = std::move(s->oneShots.front().clip);
        s->oneShots.erase(s->oneShots.begin());
    }
    s->oneShots.push_back({std::move(clip), 0.0, std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f});
}

AudioMixer::MainState AudioMixer::State(Channel channel) const {
    std::lock_guard lock(_mutex);
    const Slot* s = Find(channel);
    if (!s || !s->main.clip) return {};
    return {true, s->mainPaused, s->main.position};
}

int AudioMixer::oneShotCount(Channel channel) const {
    std::lock_guard lock(_mutex);
    const Slot* s = Find(channel);
    return s ? static_cast<int>(s->oneShots.size()) : 0;
}

void AudioMixer::Retire(std::shared_ptr<const AudioClip>&& clip) {
    // Pushing within the reserved capacity never allocates, which matters because this runs inside
    // Pull.
    if (_ended.size() < _ended.capacity())
        _ended.push_back(std::move(clip));
    else
        clip.reset();  // only when hundreds end between two frames; freeing here is the lesser evil
}

void AudioMixer::ReleaseEnded() {
    std::vector<std::shared_ptr<const AudioClip>> ended;
    {
        std::lock_guard lock(_mutex);
        if (_ended.empty()) return;
        // The replacement gets the same capacity before the swap, so Retire can keep pushing
        // without allocating. The old clips are released when `ended` goes out of scope, after the
        // inner block has dropped the lock.
        ended.reserve(_ended.capacity());
        ended.swap(_ended);
    }
}

void AudioMixer::Reset() {
    std::vector<std::shared_ptr<const AudioClip>> drop;
    std::lock_guard lock(_mutex);
    // Generations survive, so a channel kept by a source from before the reset stays dead.
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        // Slots already closed are in the free list; adding them again would let two later Open
        // calls share one slot.
        if (!s.open) continue;
        s.open = false;
        drop.push_back(std::move(s.main.clip));
        s.main = {};
        for (Voice& v : s.oneShots) drop.push_back(std::move(v.clip));
        s.oneShots.clear();
        _free.push_back(i);
    }
    for (auto& clip : _ended) drop.push_back(std::move(clip));
    _ended.clear();
    _master = 1.0f;
    _paused = false;
    _limiterGain = 1.0f;
}

// Adds `frames` frames of one voice to the scratch buffer and advances its position; false means
// the voice is finished and the caller must retire it. A voice that runs out partway still leaves
// the frames it had in the mix.
bool AudioMixer::MixVoice(Voice& voice, float gain, float pitch, bool loop, int frames) {
    const AudioClip& clip = *voice.clip;
    const std::size_t length = clip.samples();
    if (length == 0) return false;
    const double end = static_cast<double>(length);
    // Source frames per output frame: a 44100 Hz clip at an output rate of 48000 and pitch 1 moves
    // 0.91875, and at pitch 2 it moves 1.8375.
    const double step = static_cast<double>(clip.frequency()) / _rate * pitch;
    double pos = voice.position;
    if (gain <= 0.0f) {
        // Silent voices still move on, so unmuting picks them up where they would be.
        pos += step * frames;
        if (pos >= end) {
            if (!loop) return false;
            pos = std::fmod(pos, end);
        }
        voice.position = pos;
        return true;
    }
    const float* data = clip.data().data();
    float* out = _scratch.data();
    const bool stereo = clip.channels() == 2;
    int f = 0;
    while (f < frames) {
        if (pos >= end) {
            if (!loop) return false;
            // The remainder keeps the fractional overshoot, so a loop of 1000 frames reached at
            // 1000.4 resumes at 0.4 and stays in time.
            pos = std::fmod(pos, end);
        }
        // Frames whose next sample is inside the clip go through the loop without checks; rounding
        // down leaves a whole step of margin against drift in the summed position.
        const double room = (end - 1.0 - pos) / step;
        // With length 1000, position 990 and step 2, room is 4.5, so 4 frames run fast at 990 to
        // 996. Position 998 then has room 0.5 and takes the checked path below.
        const int run = room >= 1.0 ? static_cast<int>(std::min<double>(std::floor(room), frames - f)) : 0;
        if (run > 0) {
            pos = stereo ? Interpolate<2>(data, pos, step, gain, out + 2 * f, run)
                         : Interpolate<1>(data, pos, step, gain, out + 2 * f, run);
            f += run;
            continue;
        }
        // Near the end: the last sample's neighbour is the loop's start, or itself.
        const std::size_t i = static_cast<std::size_t>(pos);
        // Blending the last sample with the first makes a loop join smoothly; without a loop the
        // last sample is simply held.
        const std::size_t j = i + 1 < length ? i + 1 : (loop ? 0 : i);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        for (int c = 0; c < 2; ++c) {
            const int ch = stereo ? c : 0;
            const float a = data[i * (stereo ? 2 : 1) + ch], b = data[j * (stereo ? 2 : 1) + ch];
            out[2 * f + c] += (a + (b - a) * t) * gain;
        }
        pos += step;
        ++f;
    }
    voice.position = pos;
    return true;
}

void AudioMixer::Pull(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    std::lock_guard lock(_mutex);
    // Returning before any mixing leaves voice positions untouched, so playback resumes exactly
    // where it stopped.
    if (_paused) {
        std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * kChannels);
        return;
    }
    // The share of the remaining gap to full gain recovered per frame; at 48000 Hz it is about
    // 1/2880.
    const float release = static_cast<float>(1.0 - std::exp(-1.0 / (kLimiterRelease * _rate)));
    for (int done = 0; done < frames;) {
        // A request of 600 frames is mixed as 256, 256 and 88, so the scratch buffer never has to
        // grow on the audio thread.
        const int n = std::min(kBlock, frames - done);
        std::fill(_scratch.begin(), _scratch.begin() + n * kChannels, 0.0f);
        for (Slot& s : _slots) {
            if (!s.open) continue;
            const SourceParams& p = s.params;
            // Muting goes through zero gain instead of skipping the voice, so its position still
            // advances and it can still end.
            const float gain = p.mute ? 0.0f : p.volume * _master;
            // A paused main voice is neither advanced nor retired, because the check stops before
            // MixVoice is called.
            if (s.main.clip && !s.mainPaused && !MixVoice(s.main, gain, p.pitch, p.loop, n)) {
                Retire(std::move(s.main.clip));
                s.main = {};
            }
            // The index moves on only when the voice stays; after an erase the next one has
            // shifted into place `k`. One-shots use the channel's pitch but never loop, and
            // pausing the main voice does not hold them.
            for (std::size_t k = 0; k < s.oneShots.size();) {
                Voice& v = s.oneShots[k];
                if (MixVoice(v, gain * v.scale, p.pitch, false, n)) {
                    ++k;
                } else {
                    Retire(std::move(v.clip));
                    s.oneShots.erase(s.oneShots.begin() + static_cast<std::ptrdiff_t>(k));
                }
            }
        }
        float* dst = out + static_cast<std::size_t>(done) * kChannels;
        if (_clipMode == ClipMode::Clamp) {
            for (int i = 0; i < n * kChannels; ++i) dst[i] = std::clamp(_scratch[i], -1.0f, 1.0f);
        } else {
            float g = _limiterGain;
            for (int f = 0; f < n; ++f) {
                const float l = _scratch[2 * f], r = _scratch[2 * f + 1];
                const float peak = std::max(std::fabs(l), std::fabs(r));
                // Recovery comes first, then the peak check, so the gain used never lets a frame
                // exceed 1. A peak of 2 at full gain cuts it to 0.5 at once, and quieter frames
                // then let it climb slowly. Both sides share one gain, which keeps the stereo
                // balance.
                g += (1.0f - g) * release;
                if (peak * g > 1.0f) g = 1.0f / peak;
                dst[2 * f] = l * g;
                dst[2 * f + 1] = r * g;
            }
            // Stored so that recovery carries on across blocks and Pull calls without a jump in
            // level.
            _limiterGain = g;
        }
        done += n;
    }
}

std::vector<float> AudioMixer::Pull(int frames) {
    // A negative count gives an empty vector, and the other overload returns at once for it.
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * kChannels);
    Pull(out.data(), frames);
    return out;
}

}  // namespace platform
