/*
 * Steps a headless host through start-up, makes sure a registry and a configuration exist, then
 * has a temporary GameConfigLoader write the sheet's values into that configuration, whose fields
 * become the report. The registry must be in place before the configuration is looked up or added,
 * and the request's addresses before the load begins. The loader's callback also comes after a
 * failed download, so a report may simply hold the values from before it.
 */
#include "game/config/game_config_report.h"

#include <chrono>
#include <memory>
#include <thread>

#include "framework/core/game.h"
#include "framework/core/game_registry.h"
#include "game/config/game_config.h"
#include "game/config/game_config_loader.h"
#include "game/round/game.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

// Loading a sheet overwrites fields in place, so the shipped asset is cloned and the loaded one
// keeps its values.
std::shared_ptr<GameConfig> ShippedOrBuiltIn() {
    platform::Resources::RegisterType<GameConfig>();
    if (auto shipped = platform::Resources::Load<GameConfig>("GameConfig"))
        return std::static_pointer_cast<GameConfig>(shipped->Clone());
    platform::Debug::LogWarning("GameConfigReport: no GameConfig asset; using the built-in values");
    return std::make_shared<GameConfig>();
}

}  // namespace

std::string GameConfigReport::Run(const Request& request, platform::HeadlessHost& host) {
    // The framework's start-up registers the configuration; a start-up that cannot finish (no
    // start-up asset) is not waited for beyond this.
    constexpr int kStartupFrames = 600;
    // At the default 1/60 s per frame, 600 frames are 10 seconds of game time. Without a core the
    // loop ends at once.
    for (int frame = 0; frame < kStartupFrames && Quorvel::Game::Core() != nullptr && !Quorvel::Game::State().Ready &&
                        host.isRunning();
         ++frame) {
        host.Step(request.frameSeconds);
    }

    // Without a framework core (a bare host), a registry of our own stands in for this run.
    std::unique_ptr<Quorvel::GameRegistry> standIn;
    if (Quorvel::Game::Core() == nullptr) {
        standIn = std::make_unique<Quorvel::GameRegistry>();
        Quorvel::Game::SetCore(standIn.get());
    }
    // Declared after standIn, so it is destroyed first: on each return the global pointer is
    // cleared before the registry it points to is freed. A core that was already there is left
    // alone.
    struct CoreReset {
        Quorvel::GameRegistry* core;
        ~CoreReset() {
            if (core && Quorvel::Game::Core() == core) Quorvel::Game::SetCore(nullptr);
        }
    } reset{standIn.get()};

    auto config = Game::Config();
    if (!config) config = Game::Add(ShippedOrBuiltIn());
    if (!request.spreadsheetUrl.empty()) config->GameConfigSpreadsheetUrl = request.spreadsheetUrl;

    platform::GameObject* holder = platform::GameObject::Create("GameConfigReport");
    auto* loader = holder->AddComponent<GameConfigLoader>();
    if (!request.serviceBase.empty() && !loader->SetServiceBase(request.serviceBase)) {
        platform::Destroy(holder);
        return {};
    }

    bool done = false;
    const auto deadline = std::chrono::steady_clock::now() + request.deadline;
    loader->LoadGameConfig([&done] { done = true; });
    // The callback may already have run inside LoadGameConfig, for example when offline; then no
    // frame is stepped here.
    while (!done && host.isRunning() && std::chrono::steady_clock::now() < deadline) {
        host.Step(request.frameSeconds);
        // Frames of a headless host take no time; the network needs some.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A load still running holds a reference to the local done; destroying its loader cuts it off
    // without the callback.
    platform::Destroy(holder);
    host.Step(request.frameSeconds);
    if (!done) {
        platform::Debug::LogError("GameConfigReport: the loader did not complete " +
                                  (host.isRunning() ? "within " + std::to_string(request.deadline.count()) + " ms"
                                                    : std::string("before the host stopped")) +
                                  "; no values are printed");
        return {};
    }
    return config->FieldsText();
}

}  // namespace Sources
