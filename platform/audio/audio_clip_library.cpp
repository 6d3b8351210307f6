/*
 * Finds clips by name in one process-wide cache and reads a WAV below the root on a miss. Only
 * successful loads are stored, so a failed name goes through the checks and the disk again.
 */
#include "platform/audio/audio_clip_library.h"

#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/io/asset_name.h"

namespace platform {
namespace {

struct LibraryState {
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    std::string root = AXE_ASSETS_DIR "/sounds";
};

LibraryState& State() {
    static LibraryState state;
    return state;
}


}  // namespace

std::shared_ptr<AudioClip> AudioClipLibrary::Load(const std::string& name) {
    LibraryState& state = State();
    // Looking up before the name check is enough, since a name enters the cache only after passing
    // it.
    if (auto it = state.cache.find(name); it != state.cache.end()) return it->second;
    if (!IsSafeAssetName(name)) {
        Debug::LogError("AudioClipLibrary: invalid clip name '" + PrintableAssetName(name) + "'");
        return nullptr;
    }
    const std::filesystem::path path = std::filesystem::path(state.root) / (name + ".wav");
    std::error_code ec;
    // With ec given, a file system error does not throw but counts as not found.
    if (!std::filesystem::exists(path, ec)) {
        Debug::LogError("AudioClipLibrary: no clip '" + name + "' (" + path.string() + " not found)");
        return nullptr;
    }
    auto clip = AudioClip::LoadWav(path);
    if (!clip) return nullptr;  // LoadWav named the file and the fault
    // Replaces the stem LoadWav set, so "music/calm" keeps its folder.
    clip->setName(name);
    state.cache.emplace(name, clip);
    return clip;
}

// Cache keys leave out the root, so old entries would otherwise answer for the new folder.
void AudioClipLibrary::SetRoot(std::string dir) {
    State().root = std::move(dir);
    State().cache.clear();
}

const std::string& AudioClipLibrary::Root() { return State().root; }

void AudioClipLibrary::UnloadAll() { State().cache.clear(); }

void AudioClipLibrary::ResetForTests() { SetRoot(AXE_ASSETS_DIR "/sounds"); }

}  // namespace platform
