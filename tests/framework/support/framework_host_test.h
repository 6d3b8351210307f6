#pragma once
// A headless host that starts the framework from a start-up asset written by the test, over a
// scene the test builds, with the log captured.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/core/game.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/io/resources.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/temp_dir.h"

namespace axe_test {

class FrameworkHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_unique<platform::LogCapture>();
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        platform::Resources::SetRoot((dir / "Resources").string());
    }
    void TearDown() override {
        host.reset();
        platform::Resources::ResetForTests();
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        log.reset();
    }

    /// StartupConfig with these fields, e.g. R"("Input": 1)".
    void WriteStartup(const std::string& fields) {
        dir.Write("Resources/StartupConfig.json", R"({"type": "Quorvel.StartupConfig")" +
                                                      (fields.empty() ? std::string() : ", " + fields) + "}");
    }
    void WriteAsset(const std::string& name, const std::string& json) { dir.Write("Resources/" + name + ".json", json); }

    /// Starts a host on the test's data folder whose first scene "Boot" `scene` builds (other
    /// scenes registered by the test stay); `beforeStartup`
    /// runs once the core exists and before its start-up task. Steps until the scene is activated.
    void StartFramework(std::function<void()> scene = {}, std::function<void()> beforeStartup = {}) {
        host.reset();
        platform::ClearBeforeFirstScene();
        platform::SceneManager::Register("Boot", scene ? std::move(scene) : [] {});
        platform::SceneManager::SetFirstScene("Boot");
        platform::BeforeFirstScene(&Quorvel::Game::InitializeFramework);
        platform::HeadlessHost::Options options;
        options.dataDir = dir / "data";
        host = std::make_unique<platform::HeadlessHost>(options);
        host->Start();
        if (beforeStartup) beforeStartup();
        // The cap only stops a broken start-up.
        for (int i = 0; i < 60 && !Quorvel::Game::State().Awakened; ++i) host->Step();
        ASSERT_TRUE(Quorvel::Game::State().Awakened);
    }

    void Step(float seconds = 1.0f / 60.0f) { host->Step(seconds); }

    axetest::TempDir dir;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
};

}  // namespace axe_test
