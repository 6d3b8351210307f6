#pragma once
// Every sound of the game, made from the engine's synthesiser. Each entry is one WAV file; the
// sound asset groups the files into named entries. Deterministic: the same files on every run.

#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
}

namespace soundgen {

struct SoundFile {
    /// File name without ".wav", as the sound asset names it.
    std::string name;
    std::shared_ptr<platform::AudioClip> clip;
};

/// The effects and the music, in the order they are written and reported.
std::vector<SoundFile> GameSounds();

}  // namespace soundgen
