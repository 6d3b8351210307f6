// An asset file beside the shipped ones, loaded by name the way the game loads its assets.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "framework/composition/startup_config.h"
#include "fuzz/fuzz_check.h"
#include "game/config/game_config.h"
#include "platform/io/json.h"
#include "platform/io/resources.h"

namespace fs = std::filesystem;
using platform::Resources;

namespace {

fs::path& Root() {
    static fs::path root;
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    axe_fuzz::QuietLog();
    std::string pattern = (fs::temp_directory_path() / "axe-asset-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    Root() = pattern;
    // The shipped assets, for the fuzzed one to reference.
    fs::copy(AXE_ASSETS_DIR "/Resources", Root(), fs::copy_options::recursive);
    Resources::RegisterType<Quorvel::StartupConfig>();
    Resources::RegisterType<Sources::GameConfig>();
    Resources::SetRoot(Root().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(Root() / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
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
