// An asset file beside the shipped ones, loaded by name the way the game loads its assets. The
// assets are served from memory through the same loader and parsing, so a run pays for no disk.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "framework/composition/startup_config.h"
#include "fuzz/fuzz_check.h"
#include "game/config/game_config.h"
#include "platform/io/file_text.h"
#include "platform/io/json.h"
#include "platform/io/resources.h"

namespace fs = std::filesystem;
using platform::FileText;
using platform::Resources;

namespace {

constexpr const char* kRoot = "/fuzz/Resources";

// Path to text: the shipped assets, read once, and the fuzzed one.
std::map<std::string, std::string, std::less<>>& Files() {
    static std::map<std::string, std::string, std::less<>> files;
    return files;
}

std::string FuzzedPath() { return std::string(kRoot) + "/Fuzz.json"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    axe_fuzz::QuietLog();
    // The shipped assets, for the fuzzed one to reference.
    const fs::path shipped = AXE_ASSETS_DIR "/Resources";
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text, problem;
        if (FileText::Read(entry.path(), Resources::kCap, text, problem) != FileText::Result::Read) std::abort();
        Files()[std::string(kRoot) + "/" + fs::relative(entry.path(), shipped).string()] = std::move(text);
    }
    Resources::RegisterType<Quorvel::StartupConfig>();
    Resources::RegisterType<Sources::GameConfig>();
    Resources::SetRoot(kRoot);
    Resources::SetSource([](const std::string& path, std::string& text, std::string& problem) {
        auto it = Files().find(path);
        if (it == Files().end()) {
            problem = "cannot be opened: No such file or directory";
            return FileText::Result::Missing;
        }
        if (it->second.size() > Resources::kCap.bytes) {
            problem = "is above the cap";
            return FileText::Result::TooLarge;
        }
        text = it->second;
        return FileText::Result::Read;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Files()[FuzzedPath()].assign(reinterpret_cast<const char*>(data), size);
    Resources::UnloadAll();
    if (auto asset = Resources::Load("Fuzz")) {
        FUZZ_CHECK(asset->name() == "Fuzz");
        // What was read writes out as JSON that reads back.
        const std::string written = platform::Json::Dump(asset->FieldsToJson());
        platform::JsonValue reread;
        std::string problem;
        FUZZ_CHECK(platform::Json::Parse(written, reread, problem));
        FUZZ_CHECK(asset->Clone() != nullptr);
    }
    return 0;
}
