/*
 * Gives each ads test a fresh engine setup with a boot scene, the framework's initialiser and
 * assets written to a temporary folder. A test writes its assets first, then calls Start, which
 * builds a host and fetches the ads module from it. The data folder is kept between starts, so a
 * test can stop, start again and check what was remembered.
 */
#include "tests/framework/ads/ads_fixture.h"

#include "framework/core/game.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace axe_test {

void AdsTest::SetUp() {
    log = std::make_unique<platform::LogCapture>();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    platform::Resources::SetRoot((dir / "Resources").string());
    platform::Resources::RegisterType<ScriptedAdsNetwork>();
    platform::SceneManager::Register("Boot", [] { platform::GameObject::Create("Main Camera"); });
    platform::SceneManager::SetFirstScene("Boot");
    platform::BeforeFirstScene(&Quorvel::Game::InitializeFramework);
    dir.Write("Resources/StartupConfig.json",
              R"({"type": "Quorvel.StartupConfig", "FrameworkLogLevel": 2, "CoreData": ["DataAds"]})");
}

void AdsTest::TearDown() {
    // The module is released before the host that ran it, and the log capture goes last so that it
    // outlives both.
    module.reset();
    host.reset();
    platform::Resources::ResetForTests();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    log.reset();
}

void AdsTest::WriteAds(const std::string& fields) {
    dir.Write("Resources/DataAds.json", R"({"type": "Quorvel.Ads.DataAds", )" + fields + "}");
}

void AdsTest::WriteNetwork(const std::string& name, int order, bool ready) {
    dir.Write("Resources/" + name + ".json", R"({"type": ")" + platform::Type::Of<ScriptedAdsNetwork>().FullName() +
                                                 R"(", "Order": )" + std::to_string(order) +
                                                 R"(, "Ready": )" + (ready ? "true" : "false") + "}");
}

void AdsTest::Start() {
    module.reset();
    host.reset();
    // Drops loaded assets so that files rewritten since the last start are read again.
    platform::Resources::UnloadAll();
    platform::HeadlessHost::Options options;
    options.dataDir = dir / "data";
    options.seed = 3;
    host = std::make_unique<platform::HeadlessHost>(options);
    host->Start();
    // Waits at most 60 frames, one second of kFrame steps, for the framework to awaken.
    for (int i = 0; i < 60 && !Quorvel::Game::State().Awakened; ++i) host->Step(kFrame);
    // A failed ASSERT leaves only Start, not the calling test; module is then still null, which
    // Network reports.
    ASSERT_TRUE(Quorvel::Game::State().Awakened);
    module = std::dynamic_pointer_cast<Quorvel::Ads::GameModuleAds>(Quorvel::Game::Ads());
    ASSERT_TRUE(module) << "the ads asset did not bring the ads module in";
}

void AdsTest::Stop() {
    module.reset();
    host->Quit();
    host->Step(kFrame);
    host.reset();
}

ScriptedAdsNetwork& AdsTest::Network(std::size_t index) {
    // ADD_FAILURE does not stop the test and a reference must be returned, so failed lookups share
    // this unused object.
    static ScriptedAdsNetwork none;
    if (!module || index >= module->Networks().size()) {
        ADD_FAILURE() << "no network " << index;
        return none;
    }
    auto* network = dynamic_cast<ScriptedAdsNetwork*>(module->Networks()[index].get());
    if (!network) {
        ADD_FAILURE() << "network " << index << " is not scripted";
        return none;
    }
    return *network;
}

}  // namespace axe_test
