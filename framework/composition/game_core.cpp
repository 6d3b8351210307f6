/*
 * Sets up the framework's persistent core and drives it until the application quits.
 * InitializeFramework creates the "[CORE]" object, and Awake puts the first core in charge and
 * fills the registry with placeholder modules. Start then launches a coroutine that loads the
 * start-up asset, registers its input and data, runs the initialization pass and loads the first
 * scene. Meanwhile the engine callbacks pass frames, focus, pause and quit on to registered
 * objects and application events. Stages reached are recorded in the shared GameState, and the
 * callbacks after Awake act only when _inCharge is set.
 */
#include "framework/composition/game_core.h"

#include <string>

#include "framework/ads/data_ads.h"
#include "framework/ads/dummy_game_module_ads.h"
#include "framework/ads/networks/ads_network_dummy.h"
#include "framework/composition/startup_config.h"
#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "framework/core/game_events.h"
#include "framework/core/game_scene.h"
#include "framework/core/game_ticks.h"
#include "framework/input/game_input_2d.h"
#include "framework/input/game_input_3d.h"
#include "framework/remote/data_service.h"
#include "framework/localization/data_localization.h"
#include "framework/services/data_options.h"
#include "framework/services/dummy_game_module_analitics.h"
#include "framework/services/processing_launches.h"
#include "framework/services/processing_options.h"
#include "framework/sounds/data_game_sound.h"
#include "framework/sounds/dummy_game_module_sound.h"
#include "framework/store/dummy_game_module_store.h"
#include "framework/store/vexa_store.h"
#include "framework/ui/dummy_game_module_ui.h"
#include "platform/app/debug.h"
#include "platform/core/time.h"
#include "platform/frame/engine.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace Quorvel {
namespace {

// Shared state outlives engines; a host starting fresh must not see the last run's core.
void ResetFrameworkState() {
    Game::SetCore(nullptr);
    // Clears Created as well, so the next core to wake takes charge instead of destroying its own
    // object.
    Game::State() = {};
    Game::Application().Reset();
}

}  // namespace

void Game::InitializeFramework() {
    // A function-local static, so the hook is added once however often the framework is
    // initialized.
    static const int resetHook = platform::Engine::AddResetHook(&ResetFrameworkState);
    (void)resetHook;
    platform::GameObject* go = platform::GameObject::Create("[CORE]");
    go->AddComponent<GameCore>();
}

GameCore::GameCore() { setName("GameCore"); }

void GameCore::Awake() {
    GameState& state = Game::State();
    if (state.Created) {
        // A surplus core leaves with _inCharge still false, so its remaining callbacks do nothing.
        // The registered core merely returns if it is woken again.
        if (Game::Core() != this) platform::Destroy(gameObject());
        return;
    }
    _inCharge = true;
    platform::GameObject* go = gameObject();
    if (go->name() != "[CORE]") go->setName("[CORE]");
    platform::DontDestroyOnLoad(go);
    Game::SetCore(this);
    SetPreferenceStore(&_prefs);
    // Asset types are registered here, before Start begins the task that loads the start-up asset.
    platform::Resources::RegisterType<StartupConfig>();
    platform::Resources::RegisterType<Store::VexaStore>();
    platform::Resources::RegisterType<Sounds::DataGameSound>();
    platform::Resources::RegisterType<RemoteService::DataService>();
    platform::Resources::RegisterType<Localization::DataLocalization>();
    platform::Resources::RegisterType<Ads::DataAds>();
    platform::Resources::RegisterType<Ads::Networks::AdsNetworkDummy>();
    // Applies an override early, so it already holds while the placeholders are registered.
    if (auto level = Game::LogLevelOverride()) state.FrameworkLogLevel = *level;

    SetupDummyModules();
    Processing::ProcessingBase::Add<Processing::ProcessingLaunches>();
    Processing::ProcessingBase::Add<Processing::ProcessingOptions>();
    state.Created = true;
}

// Placeholders give each service an implementation until a data module registered from the
// start-up asset replaces it.
void GameCore::SetupDummyModules() {
    Add<GameEvents>();
    Add<GameTicks>();
    Add<DataOptions>();
    Add<Dummies::DummyGameModuleUI>();
    Add<Dummies::DummyGameModuleAds>();
    Add<Dummies::DummyGameModuleSound>();
    Add<Dummies::DummyGameModuleStore>();
    Add<Dummies::DummyGameModuleAnalitics>();
}

void GameCore::Start() {
    if (_inCharge) StartCoroutine(StartupTask());
}

platform::Task GameCore::StartupTask() {
    GameState& state = Game::State();
    co_await platform::WaitForEndOfFrame{};

    auto request = platform::Resources::LoadAsync(kStartupConfigName);
    state.Progress = 0;
    while (!request->isDone()) {
        // Loading the asset fills the first half of the bar: a request at 0.6 shows as 0.3.
        state.Progress = request->progress() * 0.5f;
        co_await platform::NextFrame{};
    }
    // Null for a missing asset, one of another type or a failed load; the branches below tell
    // these apart for StartupError.
    auto config = request->assetAs<StartupConfig>();
    if (!config) {
        // Nothing starts without it; the line above it (or this one) says what failed.
        if (request->missing()) {
            platform::Debug::LogError("StartupConfig not found. Please, create file on root Resources directory.");
            state.StartupError = request->error();
        } else if (request->asset()) {
            state.StartupError = std::string("the start-up asset '") + kStartupConfigName + "' is not a Quorvel.StartupConfig";
            platform::Debug::LogError("StartupConfig: " + state.StartupError);
        } else {
            state.StartupError = request->error();
            platform::Debug::LogError(std::string("StartupConfig could not be loaded; the framework does not start (") +
                                      request->error() + ")");
        }
        // Ends start-up with Initialized and Ready still unset; the placeholders stay registered.
        co_return;
    }

    // An override wins over the level stored in the asset.
    state.FrameworkLogLevel = Game::LogLevelOverride().value_or(config->FrameworkLogLevel);
    if (config->Input == Processing::InputMode::Mode2D) {
        Add<Processing::GameInput2D>();
    } else if (config->Input == Processing::InputMode::Mode3D) {
        Add<Processing::GameInput3D>();
    } else if (config->Input != Processing::InputMode::Disable) {
        Game::Trace(LogLevel::Warning, "Unknown input mode", config->Input, "in StartupConfig; input stays off");
    }
    for (const auto& data : config->CoreData) {
        // Empty entries are skipped; the others register in list order, so a later asset can rely
        // on earlier ones.
        if (data) Add(std::static_pointer_cast<platform::Object>(data));
    }
    // Set before the pass, so code run from OnInitialization already reads it as true.
    state.Initialized = true;
    InitializationPass();

    const std::string& scene = config->StartScene;
    // No load is started when the name is empty or that scene is already active.
    if (!scene.empty() && scene != platform::SceneManager::GetActiveScene().name) {
        platform::Debug::Log("Start loading first scene: " + scene);
        auto load = platform::SceneManager::LoadSceneAsync(scene);
        // An unregistered scene has logged its error; start-up goes on in the current scene.
        while (load) {
            if (load->isDone()) {
                platform::Debug::Log("First scene loading complete");
                break;
            }
            // The scene load fills the second half: 0.6 shows as 0.8.
            state.Progress = 0.5f + load->progress() * 0.5f;
            co_await platform::NextFrame{};
        }
    }
    co_await platform::WaitForEndOfFrame{};

    // Also completes the bar when no scene was loaded and it stopped at 0.5 or below.
    state.Progress = 1;
    state.Ready = true;
    platform::Debug::Log("Quorvel is Ready");

    // The core activates and announces the scene itself only if no GameScene exists. Listeners
    // hear of it at the end of the update phase, since that event is deferred.
    if (platform::FindObjectOfType<GameScene>() == nullptr) {
        Activate();
        Game::Application().FireOnSceneLoaded(platform::SceneManager::GetActiveScene().name);
    }
}

void GameCore::InitializationPass() {
    // Index over the live list: objects registered during the pass are reached too.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        // The copied pointer keeps the object alive through its call, even if the call unregisters
        // it or makes the list reallocate.
        std::shared_ptr<platform::Object> obj = _objects[i];
        if (auto* init = dynamic_cast<IInitialize*>(obj.get())) init->OnInitialization();
    }
}

void GameCore::Update() {
    if (_inCharge) DispatchFrame(platform::Time::deltaTime());
}

void GameCore::FixedUpdate() {
    if (_inCharge) DispatchFixed();
}

void GameCore::LateUpdate() {
    if (_inCharge) DispatchLate();
}

void GameCore::OnApplicationFocus(bool hasFocus) {
    if (!_inCharge) return;
    if (auto launches = Get<Processing::ProcessingLaunches>()) launches->OnFocus(hasFocus);
    Game::Application().FireOnFocus(hasFocus);
    // Saved last, so changes made by the launch record and the focus listeners are included.
    if (!hasFocus) SaveSessions();
}

void GameCore::OnApplicationPause(bool paused) {
    if (_inCharge) Game::Application().FireOnPause(paused);
}

void GameCore::OnApplicationQuit() {
    if (!_inCharge) return;
    // Set first, so closing listeners and Dispose calls can see that the application is ending.
    Game::State().Quitting = true;
    Game::Application().FireOnClosing();
    // Runs after the closing listeners, so their last changes are saved, and before any object is
    // disposed.
    SaveSessions();
    Game::Trace(LogLevel::Info, "OnAppQuitting");
    // A copy: a Dispose may unregister objects.
    const auto objects = _objects;
    for (const auto& obj : objects) {
        if (auto* disposable = dynamic_cast<IDisposable*>(obj.get())) disposable->Dispose();
    }
}

void GameCore::OnDestroy() {
    // The check keeps a surplus core, destroyed in Awake, from clearing the pointer to the running
    // one.
    if (_inCharge && Game::Core() == this) Game::SetCore(nullptr);
}

}  // namespace Quorvel
