#include "platform/audio/audio_clip_library.h"

#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"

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

// Names come from asset files, so they must never reach outside the sound folder.
bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > 512 || name.front() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7f || c == '\\') return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipLibrary::Load(const std::string& name) {
    LibraryState& state = State();
    if (auto it = state.cache.find(name); it != state.cache.end()) return it->second;
    if (!ValidName(name)) {
        Debug::LogError("AudioClipLibrary: invalid clip name '" + name + "'");
        return nullptr;
    }
    const std::filesystem::path path = std::filesystem::path(state.root) / (name + ".wav");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Debug::LogError("AudioClipLibrary: no clip '" + name + "' (" + path.string() + " not found)");
        return nullptr;
    }
    auto clip = AudioClip::LoadWav(path);
    if (!clip) return nullptr;  // LoadWav named the file and the fault
    clip->setName(name);
    state.cache.emplace(name, clip);
    return clip;
}

void AudioClipLibrary::SetRoot(std::string dir) {
    State().root = std::move(dir);
    State().cache.clear();
}

const std::string& AudioClipLibrary::Root() { return State().root; }

void AudioClipLibrary::UnloadAll() { State().cache.clear(); }

void AudioClipLibrary::ResetForTests() { SetRoot(AXE_ASSETS_DIR "/sounds"); }

}  // namespace platform
