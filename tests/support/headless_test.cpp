/*
 * Gives each test its own engine host, clearing the static scene registrations both before the
 * host starts and after it is gone, so nothing carries over between tests.
 */
#include "tests/support/headless_test.h"

#include "platform/scene/scene_manager.h"

namespace axe_test {

void HeadlessTest::SetUp() {
    log = std::make_unique<platform::LogCapture>();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    platform::HeadlessHost::Options options;
    options.runBeforeFirstScene = false;
    host = std::make_unique<platform::HeadlessHost>(options);
    host->Start();
}

void HeadlessTest::TearDown() {
    host.reset();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    log.reset();
}

}  // namespace axe_test
