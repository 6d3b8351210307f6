#include "app/web/web_program.h"

#include <random>
#include <string>

#include "app/common/shared_options.h"
#include "game/scene/game_content.h"
#include "game/scene/showcase.h"
#include "platform/app/command_line.h"

namespace app {

ExitStep WebProgram::Parse(int argc, const char* const* argv) {
    platform::CommandLine cl("axe-defence", "Axe Defence in a browser page; options come from the page's address (?bench&seed=3)");
    cl.Add("bench", "", "the frame-time scene (300 models, 300 world-space bars, about 200 particles) instead of the game",
           [this](const std::string&) {
               _bench = true;
               return std::string();
           });
    cl.AddWholeNumber("seed", "N", "the random seed (default: a new one each visit; 1 with --bench)", 0, 4294967295ll,
                      [this](long long n) { _seed = n; });
    SharedOptions::AddAntialias(cl, [this](int samples, bool filter) {
        _hostOptions.multisample = samples;
        _hostOptions.edgeFilter = filter;
    });
    SharedOptions::AddStartAttack(cl);
    SharedOptions::AddAdsNetwork(cl);
    if (auto exitCode = cl.ParseOrExitCode(argc, argv)) return exitCode;
    // A measurement repeats itself; every game plays differently.
    _hostOptions.seed = _seed ? static_cast<std::uint32_t>(*_seed) : _bench ? 1u : std::random_device{}();
    if (_bench) _hostOptions.firstScene = "ShowcaseBench";
    return std::nullopt;
}

void WebProgram::RegisterContent() const {
    // The frame-time scene runs on the engine alone: the framework's start-up would load the game over it.
    if (_bench) Sources::RegisterShowcase();
    else Sources::RegisterGameContent();
}

ExitStep WebProgram::OpenHost() {
    _host = std::make_unique<platform::WebHost>(_hostOptions);
    if (!_host->Open()) return 1;
    return std::nullopt;
}

void WebProgram::Run() {
    // The framework reads its records at start-up: the engine starts once they are in.
    platform::WebHost::LoadDataFolder(_hostOptions.dataDir, [this] { _host->Run(); });
}

}  // namespace app
