// The core as the engine runs it: start-up from the start-up asset, scene roots, records saved on
// focus loss and quit, a second core.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/composition/game_core.h"
#include "framework/core/application_events.h"
#include "framework/core/data_core.h"
#include "framework/core/game.h"
#include "framework/core/game_scene.h"
#include "framework/core/i_game_core.h"
#include "framework/services/data_launches.h"
#include "framework/services/data_options.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/io/player_prefs.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/headless_test.h"
#include "tests/support/temp_dir.h"
#include "tests/support/log_expectations.h"

namespace CoreProbe {

// Starts the framework in a headless host over a temporary folder and checks the order in which
// things happen. The engine, not the test, creates the probe objects, so they report their
// lifecycle calls through Note to the log this pointer names. SetUp registers the scenes and hooks
// in the framework; a test then writes its start-up asset, calls StartHost and steps frames. It
// compares the calls, which Take hands over and empties, and the captured log lines with what it
// expects.
axe_test::CallLog* g_calls = nullptr;

// Does nothing while no log is installed, so a probe that runs outside a test's SetUp and TearDown
// cannot write to a log that is gone.
void Note(const std::string& call) {
    if (g_calls) g_calls->Add(call);
}

// A start-up data asset that takes part in every lifecycle step.
class Settings : public platform::DataAssetOf<Settings, Quorvel::DataCore>,
                 public Quorvel::IInitialize,
                 public Quorvel::IAwake,
                 public Quorvel::IDisposable {
public:
    // The default differs from the 3 in Settings.json, so reading 3 from the registered object
    // proves that the field was loaded and then copied.
    int Level = 0;
    template <class V>
    void VisitFields(V& v) {
        v("Level", Level);
    }
    void OnInitialization() override { Note("Settings.Init"); }
    void OnAwake() override { Note("Settings.Awake"); }
    void Dispose() override { Note("Settings.Dispose"); }
};

// A scene component listed by the scene root.
class Spawner : public platform::Script, public Quorvel::IInitialize, public Quorvel::IAwake, public Quorvel::IDisposable {
public:
    void OnInitialization() override { Note("Spawner.Init"); }
    void OnAwake() override { Note("Spawner.Awake"); }
    void Dispose() override { Note("Spawner.Dispose"); }
};

// Adds a trace of Setup alone and leaves the rest to GameScene. The expected lists place that call
// after Spawner.Init and before Spawner.Awake.
class Root : public Quorvel::GameScene {
public:
    void Setup() override { Note("Root.Setup"); }
};

}  // namespace CoreProbe

namespace {

using platform::LogChannel;
using Quorvel::Game;

class GameCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capture opens before anything else so that no line of the start-up is missed.
        log = std::make_unique<platform::LogCapture>();
        CoreProbe::g_calls = &calls;
        // Scene registrations and start-up hooks are shared by the whole process. They are cleared
        // here and again in TearDown so that tests do not see each other's.
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        platform::Resources::RegisterType<CoreProbe::Settings>();
        platform::Resources::SetRoot((dir / "Resources").string());
        dir.Write("Resources/Settings.json", R"({"type": "CoreProbe.Settings", "Level": 3})");
        // This scene has no scene root, so a start-up that stays in it has to be activated by the
        // core itself.
        platform::SceneManager::Register("Boot", [] { platform::GameObject::Create("Main Camera"); });
        platform::SceneManager::Register("Level", [] {
            auto* spawner = platform::GameObject::Create("Spawner");
            spawner->AddComponent<CoreProbe::Spawner>();
            auto* root = platform::GameObject::Create("Root")->AddComponent<CoreProbe::Root>();
            root->Objects.emplace_back(spawner);
            // A null slot in the root's list. The expected calls still show a single Spawner.Init,
            // so the slot is passed over without harm.
            root->Objects.emplace_back(nullptr);
        });
        platform::SceneManager::SetFirstScene("Boot");
        // Hooked in rather than called, so the core is made while the host starts and "[CORE]" can
        // be found as soon as StartHost returns.
        platform::BeforeFirstScene(&Game::InitializeFramework);
        sceneLoaded = Game::Application().OnSceneLoaded().Add([this](const std::string& name) {
            calls.Add("SceneLoaded(" + name + ")");
        });
    }
    void TearDown() override {
        // The host goes first: whatever its objects report or log while they are destroyed still
        // finds the call log and the capture in place.
        host.reset();
        // The override is shared state too; left set, it would beat the log level in the next
        // test's start-up asset.
        Game::SetLogLevelOverride(std::nullopt);
        platform::Resources::ResetForTests();
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        CoreProbe::g_calls = nullptr;
        log.reset();
    }

    // The fields are spliced in after the type and a comma, so they must be non-empty and have no
    // outer braces: "FrameworkLogLevel": 0 gives {"type": "Quorvel.StartupConfig",
    // "FrameworkLogLevel": 0}.
    void WriteStartup(const std::string& fields) {
        dir.Write("Resources/StartupConfig.json", R"({"type": "Quorvel.StartupConfig", )" + fields + "}");
    }
    // A host over the test's data folder; the subscription made in SetUp is taken again since a
    // fresh engine drops application listeners.
    void StartHost() {
        // The old host is destroyed before the new one is built, so two engines never share the
        // data folder. The folder itself stays, which lets a second run read what the first one
        // saved.
        host.reset();
        platform::HeadlessHost::Options options;
        options.dataDir = dir / "data";
        host = std::make_unique<platform::HeadlessHost>(options);
        host->Start();
        Game::Application().OnSceneLoaded().Add(sceneLoaded, [this](const std::string& name) {
            calls.Add("SceneLoaded(" + name + ")");
        });
    }
    // Frames until the framework is ready and the scene is activated; the cap only stops a broken start-up.
    std::vector<float> RunUntilAwake(int cap = 60) {
        std::vector<float> progress;
        // Awakened is tested before each step, so a framework that is already awake gives an empty
        // vector, on which front and back must not be called. Otherwise there is one value per
        // frame, and the last belongs to the frame that woke the framework or reached the cap.
        for (int i = 0; i < cap && !Game::State().Awakened; ++i) {
            host->Step();
            progress.push_back(Game::State().Progress);
        }
        return progress;
    }
    // Matches the whole line, including the trailing space some lines have, and returns the first
    // match or -1. Since -1 is smaller than any real index, a comparison of order needs a check
    // that its lowest index is at least 0.
    int InfoIndex(const std::string& line) const {
        auto lines = log->Lines(LogChannel::Info);
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the host
    // that keeps its data there.
    axetest::TempDir dir;
    axe_test::CallLog calls;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
    Quorvel::ListenerToken sceneLoaded;
};

TEST_F(GameCoreTest, StartUpRegistersLoadsTheStartSceneAndTheRootActivatesIt) {
    WriteStartup(R"("FrameworkLogLevel": 2, "StartScene": "Level", "Input": 0, "CoreData": ["Settings"])");
    StartHost();
    platform::GameObject* coreObject = platform::GameObject::Find("[CORE]");
    ASSERT_NE(coreObject, nullptr);
    EXPECT_TRUE(Game::State().Created);
    EXPECT_NE(Game::Options(), nullptr);
    EXPECT_NE(Game::Ads(), nullptr);

    const std::vector<float> progress = RunUntilAwake();
    ASSERT_TRUE(Game::State().Awakened);
    // Equal neighbours count as sorted: progress may stand still for some frames but must not
    // fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);

    // The initialisation pass reaches the start-up asset; the scene's objects, registered after
    // it, are initialised at registration. Activation goes last registered first.
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Settings.Init", "Spawner.Init", "Root.Setup", "Spawner.Awake",
                                                        "Settings.Awake"}));
    // The scene's listeners are told one frame after the framework wakes, which is why SceneLoaded
    // is missing from the list above.
    host->Step();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"SceneLoaded(Level)"}));

    const int loading = InfoIndex("Start loading first scene: Level");
    const int complete = InfoIndex("First scene loading complete");
    const int ready = InfoIndex("Quorvel is Ready");
    const int awake = InfoIndex("Awake Framework ");
    // Checking the first index is enough. If a later line were missing, its -1 would break the
    // chain of comparisons that follows.
    EXPECT_GE(loading, 0);
    EXPECT_LT(loading, complete);
    EXPECT_LT(complete, ready);
    EXPECT_LT(ready, awake);
    EXPECT_FALSE(log->Contains(LogChannel::Info, "LoadSession"));  // Info level: no verbose lines

    auto* root = platform::FindObjectOfType<CoreProbe::Root>();
    ASSERT_NE(root, nullptr);
    // The scene builder named this object "Root", so the new name shows that the framework has
    // taken it over.
    EXPECT_EQ(root->gameObject()->name(), "[SCENE]");
    Quorvel::IGameCore* core = Game::Core();
    EXPECT_TRUE(core->Contains(root));
    EXPECT_EQ(core->GetAll<CoreProbe::Spawner>().size(), 1u);
    auto settings = core->Get<CoreProbe::Settings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Level, 3);
    EXPECT_NE(settings, platform::Resources::Cached("Settings"));  // a copy, not the loaded asset
}

TEST_F(GameCoreTest, SceneEndDropsSceneObjectsKeepsGlobalsAndOptionsAreStillAnnounced) {
    WriteStartup(R"("FrameworkLogLevel": 0, "StartScene": "Level", "CoreData": ["Settings"])");
    StartHost();
    RunUntilAwake();
    host->Step();
    // Throws away the calls of the first start-up so that the next Take shows only what the reload
    // causes.
    calls.Take();
    int announced = 0;
    // Subscribed before the reload, so the count at the end also shows that this listener survives
    // the end of a scene.
    Game::Application().OnChangeOptions().Add([&](Quorvel::DataOptions&) { ++announced; });

    platform::SceneManager::LoadSceneAsync("Level");
    host->Step();  // the old root is destroyed: the scene ends in the core
    EXPECT_FALSE(Game::State().Awakened);
    // The global asset is disposed along with the scene but not dropped: it wakes again below
    // without a second Settings.Init.
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Spawner.Dispose", "Settings.Dispose"}));
    RunUntilAwake();
    host->Step();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Spawner.Init", "Root.Setup", "Spawner.Awake", "Settings.Awake",
                                                        "SceneLoaded(Level)"}));
    EXPECT_EQ(Game::Core()->GetAll<CoreProbe::Spawner>().size(), 1u);  // the old scene's is gone

    Game::Options()->SetSoundMute(true);
    host->Step();
    EXPECT_EQ(announced, 1);
}

TEST_F(GameCoreTest, MissingStartupAssetStopsStartUpWithTheErrorLine) {
    axe_test::ExpectError("Resources: no asset");
    axe_test::ExpectError("StartupConfig not found. Please, create file on root Resources directory");
    StartHost();
    host->StepFrames(10);
    // Exactly one line after ten frames: the failure is reported once, not on every frame.
    EXPECT_EQ(log->Count(LogChannel::Error, "StartupConfig not found. Please, create file on root Resources directory."), 1);
    EXPECT_TRUE(Game::State().Created);
    EXPECT_FALSE(Game::State().Initialized);
    EXPECT_FALSE(Game::State().Ready);
    EXPECT_FALSE(Game::State().Awakened);
    // The state keeps the loader's own reason, which names the asset, rather than the general line
    // written to the log.
    EXPECT_NE(Game::State().StartupError.find("no asset 'StartupConfig'"), std::string::npos) << Game::State().StartupError;
}

TEST_F(GameCoreTest, ABrokenStartupAssetNamesItsFaultAndIsNotCalledMissing) {
    axe_test::ExpectError("invalid referenced asset name");
    axe_test::ExpectError("StartupConfig could not be loaded; the framework does not start");
    // One good name and one that is a path. The bad reference makes the whole start-up asset fail
    // to load, so the good entry does not help.
    WriteStartup(R"("StartScene": "Level", "CoreData": ["Settings", "../Outside"])");
    StartHost();
    host->StepFrames(10);
    EXPECT_FALSE(log->Contains(LogChannel::Error, "StartupConfig not found"));
    EXPECT_FALSE(Game::State().Initialized);
    const std::string& error = Game::State().StartupError;
    EXPECT_NE(error.find("StartupConfig.json: invalid referenced asset name '../Outside'"), std::string::npos) << error;
}

TEST_F(GameCoreTest, StartSceneAlreadyActiveIsNotLoadedAndTheCoreActivatesIt) {
    // SetUp made "Boot" the first scene, so the start scene named here is already running.
    WriteStartup(R"("FrameworkLogLevel": 2, "StartScene": "Boot")");
    StartHost();
    const std::vector<float> progress = RunUntilAwake();
    ASSERT_TRUE(Game::State().Ready);
    // With no scene to load, progress goes from at most 0.5 straight to 1.0; a value in between
    // would mean that a load had taken place.
    EXPECT_LE(progress.front(), 0.5f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::none_of(progress.begin(), progress.end(), [](float p) { return p > 0.5f && p < 1.0f; }));
    EXPECT_FALSE(log->Contains(LogChannel::Info, "Start loading first scene"));
    EXPECT_GE(InfoIndex("Awake Framework "), 0);
    host->Step();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"SceneLoaded(Boot)"}));
}

TEST_F(GameCoreTest, FocusLossSavesPauseDoesNotAndQuitSavesThenDisposes) {
    WriteStartup(R"("FrameworkLogLevel": 2, "CoreData": ["Settings"])");
    StartHost();
    RunUntilAwake();
    host->Step();
    calls.Take();

    host->SetPause(true);
    host->Step();
    EXPECT_EQ(log->Count(LogChannel::Info, "Save session "), 0);

    // Changed after the pause check and before focus is lost, so finding 0.5 on disk ties the
    // stored text to this save.
    Game::Options()->SetMusicVolume(0.5f);
    host->SetFocus(false);
    host->Step();
    EXPECT_EQ(log->Count(LogChannel::Info, "Save session "), 1);
    platform::PlayerPrefs::Close();  // what is on disk, not what is in memory
    EXPECT_NE(platform::PlayerPrefs::GetString("Quorvel.DataOptions").find(R"("_musicVolume":0.5)"), std::string::npos);
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("Quorvel.Data.DataLaunches"));
    // Opened again because quitting saves once more and needs the store.
    platform::PlayerPrefs::Open((dir / "data").string());

    // InfoIndex returns the first match, so the line from the focus save has to go before the one
    // from quitting can be placed.
    log->Clear();
    host->Quit();
    EXPECT_FALSE(host->isRunning());
    const int saved = InfoIndex("Save session ");
    EXPECT_GE(saved, 0);
    EXPECT_LT(saved, InfoIndex("OnAppQuitting "));
    EXPECT_EQ(calls.Take().front(), "Settings.Dispose");
}

TEST_F(GameCoreTest, TwoRunsOverOneDataFolderCountTwoLaunches) {
    WriteStartup(R"("FrameworkLogLevel": 0)");
    for (int run = 1; run <= 2; ++run) {
        StartHost();
        host->StepFrames(3);
        auto launches = Game::Get<Quorvel::Data::DataLaunches>();
        ASSERT_NE(launches, nullptr);
        // The first run finds no record and counts 1; the second reads that record back and counts
        // 2.
        EXPECT_EQ(launches->Launches, run);
        // The saved record has to fill the registered object, not add a second one beside it.
        EXPECT_EQ(Game::Core()->GetAll<Quorvel::Data::DataLaunches>().size(), 1u);
        // Quitting saves the records, which is how the count reaches the next turn of the loop.
        host->Quit();
    }
}

TEST_F(GameCoreTest, ASecondCoreRemovesItselfAndTheFirstStaysInCharge) {
    WriteStartup(R"("FrameworkLogLevel": 0)");
    StartHost();
    Quorvel::IGameCore* first = Game::Core();
    auto options = Game::Options();
    // The hook has already run this once inside StartHost, so calling it by hand makes the second
    // core.
    Game::InitializeFramework();
    // Gives the surplus core a frame to disappear before the cores are counted.
    host->Step();
    EXPECT_EQ(Game::Core(), first);
    EXPECT_EQ(Game::Options(), options);
    EXPECT_EQ(platform::FindObjectsOfType<Quorvel::GameCore>().size(), 1u);
}

TEST_F(GameCoreTest, LogLevelOverrideBeatsTheStartupAsset) {
    WriteStartup(R"("FrameworkLogLevel": 0, "CoreData": ["Settings"])");
    // Set before StartHost because the verbose lines checked below are written during start-up.
    // The asset asks for level 0, so without the override they would not appear.
    Game::SetLogLevelOverride(Quorvel::LogLevel::Verbose);
    StartHost();
    RunUntilAwake();
    EXPECT_TRUE(log->Contains(LogChannel::Info, "LoadSession Quorvel.DataOptions {} "));
    EXPECT_TRUE(log->Contains(LogChannel::Info, "Instance DataAsset Settings "));
    EXPECT_EQ(Game::State().FrameworkLogLevel, Quorvel::LogLevel::Verbose);
}

}  // namespace
