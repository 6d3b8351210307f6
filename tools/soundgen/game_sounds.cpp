#include "tools/soundgen/game_sounds.h"

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace soundgen {
namespace {

using platform::Envelope;
using platform::Synth;
using platform::Wave;

constexpr int kRate = 44100;

// Struck metal: the inharmonic modes of a free bar over a short bright tick and a body thump.
std::shared_ptr<platform::AudioClip> MetalImpact(std::string name, float pitch, float length, std::uint32_t seed) {
    Synth s(kRate, seed);
    const float f0 = 620.0f * pitch;
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float gains[] = {0.34f, 0.22f, 0.12f, 0.06f};
    for (int i = 0; i < 4; ++i) {
        const float ring = length * (1.0f - 0.2f * i);
        s.Add({.wave = Wave::Sine, .frequency = f0 * ratios[i], .hold = ring * 0.25f, .gain = gains[i],
               .envelope = {0.001f, 0.05f, 0.35f, ring * 0.75f}});
    }
    s.Add({.wave = Wave::Noise, .hold = 0.004f, .gain = 0.5f, .envelope = {0.0005f, 0.01f, 0.2f, 0.02f}, .highPass = 2000});
    s.Add({.wave = Wave::Sine, .frequency = 190.0f * pitch, .frequencyEnd = 90.0f, .hold = 0.03f, .gain = 0.2f,
           .envelope = {0.001f, 0.03f, 0.3f, 0.05f}});
    return s.Build(std::move(name), 0.89f);
}

// A dull blow on planks and sandbags.
std::shared_ptr<platform::AudioClip> BarricadeImpact(std::string name, float pitch, float length, std::uint32_t seed) {
    Synth s(kRate, seed);
    s.Add({.wave = Wave::Sine, .frequency = 150.0f * pitch, .frequencyEnd = 70.0f * pitch, .hold = 0.05f, .gain = 0.4f,
           .envelope = {0.001f, 0.05f, 0.4f, length * 0.6f}});
    s.Add({.wave = Wave::Noise, .hold = 0.06f, .gain = 0.6f, .envelope = {0.001f, 0.04f, 0.3f, length * 0.5f},
           .lowPass = 900.0f * pitch, .lowPassEnd = 300.0f});
    s.Add({.wave = Wave::Noise, .hold = 0.01f, .gain = 0.3f, .envelope = {0.0005f, 0.01f, 0.3f, 0.03f}, .highPass = 1500});
    // The knock of the planks, which a phone's small speaker carries when the thud is lost.
    s.Add({.wave = Wave::Triangle, .frequency = 430.0f * pitch, .frequencyEnd = 310.0f * pitch, .hold = 0.02f, .gain = 0.7f,
           .envelope = {0.001f, 0.03f, 0.3f, length * 0.4f}});
    return s.Build(std::move(name), 0.85f);
}

// A robot powering down as it fades away.
std::shared_ptr<platform::AudioClip> PowerDown(std::string name, float pitch, std::uint32_t seed) {
    Synth s(kRate, seed);
    s.Add({.wave = Wave::Sine, .frequency = 1200.0f * pitch, .hold = 0.03f, .gain = 0.25f,
           .envelope = {0.002f, 0.02f, 0.5f, 0.04f}});
    s.Add({.wave = Wave::Saw, .frequency = 700.0f * pitch, .frequencyEnd = 90.0f, .hold = 0.45f, .gain = 0.35f,
           .envelope = {0.005f, 0.1f, 0.7f, 0.2f}, .lowPass = 2500, .lowPassEnd = 300});
    s.Add({.wave = Wave::Square, .frequency = 350.0f * pitch, .frequencyEnd = 45.0f, .hold = 0.45f, .gain = 0.15f,
           .duty = 0.3f, .envelope = {0.005f, 0.1f, 0.7f, 0.2f}, .lowPass = 1200});
    return s.Build(std::move(name), 0.6f);
}

// A rumbling burst; `size` stretches it.
std::shared_ptr<platform::AudioClip> Explosion(std::string name, float size, std::uint32_t seed) {
    Synth s(kRate, seed);
    s.Add({.wave = Wave::Noise, .hold = 0.25f * size, .gain = 0.7f, .envelope = {0.003f, 0.2f, 0.45f, 0.6f * size},
           .lowPass = 2200, .lowPassEnd = 300, .highPass = 180});
    s.Add({.wave = Wave::Sine, .frequency = 95.0f / size, .frequencyEnd = 30.0f, .hold = 0.25f * size, .gain = 0.15f,
           .envelope = {0.002f, 0.15f, 0.5f, 0.4f * size}});
    s.Add({.wave = Wave::Noise, .start = 0.03f, .hold = 0.08f, .gain = 0.3f, .envelope = {0.001f, 0.05f, 0.3f, 0.15f},
           .highPass = 2500});
    // The crack of the blast in the mids, so it still reads on a phone's speaker.
    s.Add({.wave = Wave::Noise, .hold = 0.12f * size, .gain = 1.0f, .envelope = {0.002f, 0.1f, 0.4f, 0.3f * size},
           .lowPass = 3500, .lowPassEnd = 700, .highPass = 400});
    // The body of the blast an octave up, where a phone's speaker still moves air.
    s.Add({.wave = Wave::Triangle, .frequency = 330.0f / size, .frequencyEnd = 120.0f, .hold = 0.08f * size, .gain = 0.4f,
           .envelope = {0.002f, 0.08f, 0.4f, 0.25f * size}});
    return s.Build(std::move(name), 0.89f);
}

// One step of the annihilation: a falling zap, a chime on `note` and the puff of the robot going.
std::shared_ptr<platform::AudioClip> Annihilation(std::string name, float note, std::uint32_t seed) {
    Synth s(kRate, seed);
    s.Add({.wave = Wave::Saw, .frequency = Synth::Midi(note + 24), .frequencyEnd = Synth::Midi(note), .hold = 0.12f,
           .gain = 0.3f, .envelope = {0.002f, 0.05f, 0.6f, 0.06f}, .lowPass = 4000});
    s.Add({.wave = Wave::Triangle, .frequency = Synth::Midi(note + 12), .start = 0.04f, .hold = 0.05f, .gain = 0.3f,
           .envelope = {0.003f, 0.08f, 0.5f, 0.35f}});
    s.Add({.wave = Wave::Sine, .frequency = Synth::Midi(note + 19), .start = 0.04f, .hold = 0.04f, .gain = 0.12f,
           .envelope = {0.003f, 0.06f, 0.4f, 0.3f}});
    s.Add({.wave = Wave::Noise, .start = 0.02f, .hold = 0.1f, .gain = 0.35f, .envelope = {0.005f, 0.05f, 0.4f, 0.25f},
           .lowPass = 1800, .lowPassEnd = 400});
    return s.Build(std::move(name), 0.7f);
}

// The barricade dropping into place, then a rising two-note chime.
std::shared_ptr<platform::AudioClip> SpawnBarricade() {
    Synth s(kRate, 211);
    s.Add({.wave = Wave::Sine, .frequency = 120, .frequencyEnd = 60, .hold = 0.06f, .gain = 0.4f,
           .envelope = {0.001f, 0.06f, 0.3f, 0.1f}});
    s.Add({.wave = Wave::Noise, .hold = 0.04f, .gain = 0.6f, .envelope = {0.001f, 0.03f, 0.3f, 0.08f}, .lowPass = 1500,
           .highPass = 250});
    s.Add({.wave = Wave::Triangle, .frequency = Synth::Midi(72), .start = 0.05f, .hold = 0.06f, .gain = 0.3f,
           .envelope = {0.003f, 0.05f, 0.6f, 0.25f}, .lowPass = 5000});
    s.Add({.wave = Wave::Triangle, .frequency = Synth::Midi(79), .start = 0.13f, .hold = 0.1f, .gain = 0.3f,
           .envelope = {0.003f, 0.05f, 0.6f, 0.35f}, .lowPass = 5000});
    return s.Build("SpawnBarricade", 0.85f);
}

// A robot's short laser: a quick falling pew, kept soft since robots fire often.
std::shared_ptr<platform::AudioClip> Laser(std::string name, float pitch, std::uint32_t seed) {
    Synth s(kRate, seed);
    const Envelope env{0.002f, 0.03f, 0.7f, 0.07f};
    s.Add({.wave = Wave::Square, .frequency = 1700.0f * pitch, .frequencyEnd = 420.0f * pitch, .hold = 0.09f, .gain = 0.4f,
           .duty = 0.3f, .envelope = env, .lowPass = 4500});
    s.Add({.wave = Wave::Sine, .frequency = 850.0f * pitch, .frequencyEnd = 210.0f * pitch, .hold = 0.09f, .gain = 0.3f,
           .envelope = env});
    return s.Build(std::move(name), 0.7f);
}

// The home going up: a deep double boom with debris crackling down.
std::shared_ptr<platform::AudioClip> HomeExplosion() {
    Synth s(kRate, 307);
    s.Add({.wave = Wave::Noise, .hold = 0.5f, .gain = 0.8f, .envelope = {0.004f, 0.3f, 0.5f, 1.3f}, .lowPass = 3000,
           .lowPassEnd = 250, .highPass = 150});
    s.Add({.wave = Wave::Sine, .frequency = 70, .frequencyEnd = 24, .hold = 0.5f, .gain = 0.15f,
           .envelope = {0.002f, 0.3f, 0.6f, 0.9f}});
    s.Add({.wave = Wave::Triangle, .frequency = 260, .frequencyEnd = 90, .hold = 0.3f, .gain = 0.45f,
           .envelope = {0.002f, 0.2f, 0.5f, 0.6f}});
    s.Add({.wave = Wave::Noise, .start = 0.18f, .hold = 0.3f, .gain = 0.6f, .envelope = {0.01f, 0.2f, 0.5f, 0.9f},
           .lowPass = 1200, .lowPassEnd = 100});
    s.Add({.wave = Wave::Noise, .hold = 0.2f, .gain = 0.9f, .envelope = {0.002f, 0.15f, 0.4f, 0.6f}, .lowPass = 4000,
           .lowPassEnd = 600, .highPass = 400});
    const float debris[] = {0.12f, 0.21f, 0.33f, 0.41f, 0.56f, 0.68f, 0.83f, 1.02f};
    for (int i = 0; i < 8; ++i)
        s.Add({.wave = Wave::Noise, .start = debris[i], .hold = 0.01f, .gain = 0.3f - 0.025f * i,
               .envelope = {0.001f, 0.01f, 0.3f, 0.04f}, .highPass = 1800});
    // It lands on top of the last shots, hits and the alarm, on the home's own source at the full
    // sound volume: its level is set here, leaving the others room under the ceiling.
    return s.Build("ExplosionHome", 0.6f);
}

// A heavy blow on the home's walls with a little crunch.
std::shared_ptr<platform::AudioClip> HomeHit(std::string name, float pitch, std::uint32_t seed) {
    Synth s(kRate, seed);
    s.Add({.wave = Wave::Sine, .frequency = 110.0f * pitch, .frequencyEnd = 45.0f, .hold = 0.07f, .gain = 0.15f,
           .envelope = {0.001f, 0.05f, 0.4f, 0.15f}});
    s.Add({.wave = Wave::Noise, .hold = 0.06f, .gain = 0.9f, .envelope = {0.001f, 0.04f, 0.3f, 0.14f}, .lowPass = 3200,
           .lowPassEnd = 800, .highPass = 350});
    // Stone cracking: a hard mid knock that a small speaker carries.
    s.Add({.wave = Wave::Square, .frequency = 420.0f * pitch, .frequencyEnd = 180.0f, .hold = 0.05f, .gain = 0.35f,
           .envelope = {0.001f, 0.03f, 0.4f, 0.08f}, .lowPass = 2200});
    return s.Build(std::move(name), 0.89f);
}

// Air parted by the spinning axe: band-passed noise swelling and falling.
std::shared_ptr<platform::AudioClip> Whoosh(std::string name, float from, float to, float length, std::uint32_t seed) {
    Synth s(kRate, seed);
    s.Add({.wave = Wave::Noise, .hold = length * 0.55f, .gain = 2.0f,
           .envelope = {length * 0.3f, length * 0.15f, 0.8f, length * 0.45f}, .lowPass = from, .lowPassEnd = to,
           .highPass = 200});
    return s.Build(std::move(name), 0.8f);
}

// The axe glancing off an energy shield: a bright ping over a short electric zap.
std::shared_ptr<platform::AudioClip> ShieldHit(std::string name, float pitch, std::uint32_t seed) {
    Synth s(kRate, seed);
    s.Add({.wave = Wave::Triangle, .frequency = Synth::Midi(88) * pitch, .hold = 0.03f, .gain = 0.35f,
           .envelope = {0.001f, 0.05f, 0.4f, 0.35f}});
    s.Add({.wave = Wave::Sine, .frequency = Synth::Midi(95) * pitch, .hold = 0.02f, .gain = 0.2f,
           .envelope = {0.001f, 0.04f, 0.4f, 0.25f}});
    s.Add({.wave = Wave::Square, .frequency = 2400.0f * pitch, .frequencyEnd = 900.0f * pitch, .hold = 0.06f, .gain = 0.12f,
           .envelope = {0.001f, 0.02f, 0.6f, 0.04f}, .lowPass = 5000});
    s.Add({.wave = Wave::Noise, .hold = 0.02f, .gain = 0.25f, .envelope = {0.0005f, 0.01f, 0.3f, 0.05f}, .highPass = 3000});
    return s.Build(std::move(name), 0.6f);
}

// The axe back in the hand: a bright, short ring-out rising a fifth, the "go" of the next throw.
std::shared_ptr<platform::AudioClip> AxeReady() {
    Synth s(kRate, 191);
    s.Add({.wave = Wave::Triangle, .frequency = Synth::Midi(81), .hold = 0.02f, .gain = 0.45f,
           .envelope = {0.001f, 0.04f, 0.4f, 0.12f}});
    s.Add({.wave = Wave::Triangle, .frequency = Synth::Midi(88), .start = 0.05f, .hold = 0.03f, .gain = 0.45f,
           .envelope = {0.001f, 0.05f, 0.4f, 0.2f}});
    s.Add({.wave = Wave::Sine, .frequency = Synth::Midi(100), .start = 0.05f, .hold = 0.01f, .gain = 0.12f,
           .envelope = {0.001f, 0.03f, 0.3f, 0.12f}});
    s.Add({.wave = Wave::Noise, .hold = 0.006f, .gain = 0.3f, .envelope = {0.0005f, 0.004f, 0.2f, 0.01f}, .highPass = 4000});
    return s.Build("AxeReady", 0.8f);
}

// A drag while the axe is away: a soft, dull two-step down, "not yet", never harsh.
std::shared_ptr<platform::AudioClip> AxeBusy() {
    Synth s(kRate, 193);
    s.Add({.wave = Wave::Square, .frequency = 520, .hold = 0.04f, .gain = 0.6f, .duty = 0.4f,
           .envelope = {0.002f, 0.02f, 0.6f, 0.03f}, .lowPass = 1800});
    s.Add({.wave = Wave::Square, .frequency = 390, .start = 0.07f, .hold = 0.05f, .gain = 0.6f, .duty = 0.4f,
           .envelope = {0.002f, 0.02f, 0.6f, 0.05f}, .lowPass = 1600});
    return s.Build("AxeBusy", 0.6f);
}

// The home is hit: a quick two-tone alarm over the thud, high enough to cut through the fight.
std::shared_ptr<platform::AudioClip> HomeAlarm() {
    Synth s(kRate, 195);
    const Envelope env{0.002f, 0.02f, 0.8f, 0.04f};
    s.Add({.wave = Wave::Square, .frequency = 990, .hold = 0.07f, .gain = 0.6f, .duty = 0.5f, .envelope = env, .lowPass = 3500});
    s.Add({.wave = Wave::Square, .frequency = 740, .start = 0.1f, .hold = 0.09f, .gain = 0.6f, .duty = 0.5f, .envelope = env,
           .lowPass = 3000});
    return s.Build("HomeAlarm", 0.7f);
}

// A window sliding in: a soft rising swish and a two-note chime.
std::shared_ptr<platform::AudioClip> WindowOpen() {
    Synth s(kRate, 401);
    s.Add({.wave = Wave::Noise, .hold = 0.12f, .gain = 0.35f, .envelope = {0.06f, 0.03f, 0.7f, 0.1f}, .lowPass = 300,
           .lowPassEnd = 1800, .highPass = 200});
    s.Add({.wave = Wave::Sine, .frequency = Synth::Midi(76), .start = 0.04f, .hold = 0.04f, .gain = 0.3f,
           .envelope = {0.003f, 0.1f, 0.3f, 0.3f}});
    s.Add({.wave = Wave::Sine, .frequency = Synth::Midi(83), .start = 0.1f, .hold = 0.05f, .gain = 0.3f,
           .envelope = {0.003f, 0.1f, 0.3f, 0.4f}});
    return s.Build("WindowOpen", 0.5f);
}

// A soft, rounded button tick.
std::shared_ptr<platform::AudioClip> Click() {
    Synth s(kRate, 11);
    s.Add({.wave = Wave::Sine, .frequency = 1400, .frequencyEnd = 800, .hold = 0.015f, .gain = 0.7f,
           .envelope = {0.001f, 0.012f, 0.35f, 0.03f}});
    s.Add({.wave = Wave::Noise, .hold = 0.003f, .gain = 0.25f, .envelope = {0.0005f, 0.002f, 0.2f, 0.006f}, .highPass = 3500});
    s.Add({.wave = Wave::Sine, .frequency = 420, .hold = 0.01f, .gain = 0.25f, .envelope = {0.001f, 0.01f, 0.4f, 0.03f}});
    return s.Build("click", 0.55f);
}

// The round's music: calm major chords with a plucked, echoing arpeggio, a steady kick on one
// and three and a soft snare on two and four. It ends on its home chord and rings out, since the
// sound module starts it again once it has stopped.
std::shared_ptr<platform::AudioClip> Music() {
    platform::MusicPattern p;
    p.bpm = 92;
    const std::vector<int> C{60, 64, 67, 71}, Am{57, 60, 64, 67}, F{53, 57, 60, 64}, G{55, 59, 62, 67},
        Em{52, 55, 59, 62}, Dm{50, 53, 57, 60};
    p.chords = {C, Am, F, G, C, Am, F, G, Am, Em, F, C, Dm, G, C, C};
    p.bass = "0.......0.....2.";
    p.kick = "x.......x.......";
    p.snare = "....x.......x...";
    p.hat = "..x...x...x...x.";
    p.arp = "0.2.1.3.0.2.1.3.";
    // Voiced for a phone's speaker: a kick with a knock rather than a sub, a bright bass line,
    // the chords and the arpeggio carrying the tune.
    p.kickFrom = 240;
    p.kickTo = 95;
    p.bassLowPass = 1600;
    p.chordGain = 0.075f;
    p.bassGain = 0.055f;
    p.drumGain = 0.14f;
    p.arpGain = 0.22f;
    p.arpEcho = 0.35f;
    p.seamless = false;
    return Synth::MusicLoop(p, "MusicCalm");
}

}  // namespace

std::vector<SoundFile> GameSounds() {
    std::vector<SoundFile> out;
    auto add = [&](std::shared_ptr<platform::AudioClip> clip) {
        if (clip) out.push_back({clip->name(), std::move(clip)});
    };
    add(Click());
    add(MetalImpact("MetallImpact_1", 1.0f, 0.36f, 101));
    add(MetalImpact("MetallImpact_2", 0.89f, 0.42f, 102));
    add(MetalImpact("MetallImpact_3", 1.15f, 0.30f, 103));
    add(BarricadeImpact("BarricadeImpact_1", 1.0f, 0.22f, 111));
    add(BarricadeImpact("BarricadeImpact_2", 0.82f, 0.3f, 112));
    add(PowerDown("FadeoutEnemy_1", 1.0f, 121));
    add(PowerDown("FadeoutEnemy_2", 1.12f, 122));
    add(Explosion("ExplosionEnemy_1", 1.0f, 131));
    add(Explosion("ExplosionEnemy_2", 1.3f, 132));
    // Rising through a pentatonic scale: each robot of an annihilation sounds a step higher.
    const float steps[] = {60, 62, 64, 67, 69};
    for (int i = 0; i < 5; ++i)
        add(Annihilation("AnnigilationEnemy_" + std::to_string(i + 1), steps[i], 141 + static_cast<std::uint32_t>(i)));
    add(SpawnBarricade());
    add(Laser("LaserShot_1", 1.0f, 151));
    add(Laser("LaserShot_2", 0.91f, 152));
    add(Laser("LaserShot_3", 1.09f, 153));
    add(HomeExplosion());
    add(HomeHit("HomeHit_1", 1.0f, 161));
    add(HomeHit("HomeHit_2", 0.86f, 162));
    add(Whoosh("AxeWhoosh_1", 400, 2600, 0.26f, 171));
    add(Whoosh("AxeWhoosh_2", 330, 2000, 0.32f, 172));
    add(Whoosh("AxeWhoosh_3", 500, 3200, 0.22f, 173));
    add(ShieldHit("ShieldHit_1", 1.0f, 181));
    add(ShieldHit("ShieldHit_2", 1.06f, 182));
    add(WindowOpen());
    add(AxeReady());
    add(AxeBusy());
    add(HomeAlarm());
    add(Music());
    return out;
}

}  // namespace soundgen
