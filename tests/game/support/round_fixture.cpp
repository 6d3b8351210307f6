/*
 * Starts the game for each test from cleared global state and clears it again afterwards, because
 * scene registrations, the network override and layer names are shared by the whole process. SetUp
 * fills in the options, StartGameScene builds the host from them, and the drag helpers then send
 * mouse events with a frame after each. World points are turned into screen points before a drag
 * begins, so a camera that moves during it doesn't change the path.
 */
#include "tests/game/support/round_fixture.h"

#include <filesystem>

#include "framework/ads/data_ads.h"
#include "framework/core/game.h"
#include "game/scene/game_content.h"
#include "platform/io/resources.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"

namespace axe_test {

void RoundTest::SetUp() {
    log = std::make_unique<platform::LogCapture>();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    Sources::RegisterGameContent();
    Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{});
    options.dataDir = dataDir.path();
    options.seed = 1;
    if (startInSetUp) StartGameScene();
}

void RoundTest::StartGameScene() {
    // Written only when absent, so a second start over the same folder keeps what the earlier run
    // saved.
    if (consentAnswered && !std::filesystem::exists(dataDir / "prefs.json"))
        dataDir.Write("prefs.json", R"({"Quorvel.DataOptions": "{\"_privacyDataConsent\":3}"})");
    host = std::make_unique<platform::HeadlessHost>(options);
    host->Start();
    // Gives up after 600 frames, ten seconds of game time, so a failed start ends in the assertion
    // and not in a hang.
    for (int i = 0; i < 600 && !Quorvel::Game::State().Awakened; ++i) host->Step(kFrame);
    ASSERT_TRUE(Quorvel::Game::State().Awakened) << "the game scene never became active";
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name, "Game");
}

glm::vec2 RoundTest::ScreenOf(glm::vec3 world) const {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        ADD_FAILURE() << "the scene has no main camera";
        return {};
    }
    return glm::vec2(camera->WorldToScreenPoint(world));
}

void RoundTest::DragThrough(const std::vector<glm::vec2>& points, bool release) {
    if (points.empty()) return;
    host->MouseDown(points.front());
    Step();
    for (std::size_t i = 1; i < points.size(); ++i) {
        host->MouseMove(points[i]);
        Step();
    }
    // Leaves the button held down at the last point.
    if (!release) return;
    host->MouseUp(points.back());
    Step();
}

void RoundTest::DragOver(const std::vector<glm::vec3>& world, bool release) {
    std::vector<glm::vec2> screen;
    for (const glm::vec3& p : world) screen.push_back(ScreenOf(p));
    DragThrough(screen, release);
}

void RoundTest::TearDown() {
    host.reset();
    Quorvel::Ads::DataAds::SetNetworksOverride(std::nullopt);
    platform::Resources::ResetForTests();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    platform::LayerMask::ResetLayerNames();
    log.reset();
}

}  // namespace axe_test
