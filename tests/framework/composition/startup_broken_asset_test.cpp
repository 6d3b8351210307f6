// One broken asset in the start-up list costs its module, never the whole start-up.

#include <gtest/gtest.h>

#include "framework/core/game.h"
#include "framework/sounds/i_game_sound.h"
#include "framework/store/i_game_store.h"
#include "tests/framework/support/framework_host_test.h"
#include "tests/support/log_expectations.h"

namespace Quorvel {
namespace {

using StartupBrokenAssetTest = axe_test::FrameworkHostTest;

TEST_F(StartupBrokenAssetTest, TheOthersAreRegisteredAndTheFrameworkBecomesReady) {
    axe_test::ExpectError("DataGameSound.json: malformed JSON");
    WriteAsset("DataGameSound", R"({"type": "Quorvel.Sounds.DataGameSound", "_clips": [)");
    WriteAsset("VexaStore", R"({"type": "Quorvel.Store.VexaStore", "Products": []})");
    WriteStartup(R"("CoreData": ["DataGameSound", "VexaStore"])");
    StartFramework();
    EXPECT_TRUE(Game::State().Ready);
    // The store's asset came in with its module; the broken sound asset left the placeholder.
    EXPECT_NE(dynamic_cast<platform::Object*>(Game::Store().get())->name(), "DummyGameModuleStore");
    EXPECT_EQ(dynamic_cast<platform::Object*>(Game::Sound().get())->name(), "DummyGameModuleSound");
}

}  // namespace
}  // namespace Quorvel
