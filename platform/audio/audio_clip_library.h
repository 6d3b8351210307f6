#pragma once
// Sound files by name: `<root>/<name>.wav`, read once and shared. Data assets name their clips
// this way, so a designer swaps a sound by replacing a file. Use from the game thread only.

#include <memory>
#include <string>

namespace platform {

class AudioClip;

class AudioClipLibrary {
public:
    /// The clip `name` ("click_1", "music/calm"), read on first use and cached. Empty, with an
    /// error naming the file, when the name would leave the folder or the file is missing or not
    /// a 16-bit PCM WAV; a failed name is tried again on the next call.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    /// The folder clips are read from; AXE_ASSETS_DIR "/sounds" until set. Clears the cache.
    static void SetRoot(std::string dir);
    static const std::string& Root();
    /// Forgets every cached clip (clips in use stay alive with their users).
    static void UnloadAll();
    /// UnloadAll and the default root.
    static void ResetForTests();
};

}  // namespace platform
