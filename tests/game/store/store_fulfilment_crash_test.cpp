// A run that ends between the store's answer and the game's save: the next run gets the
// purchase delivered again by the sandbox store and grants it exactly once.

#include <gtest/gtest.h>

#include "framework/store/i_game_store.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/io/resources.h"
#include "platform/sdk/sandbox_purchasing.h"
#include "tests/game/support/round_fixture.h"

namespace Sources {
namespace {

using platform::sdk::Purchasing;
using platform::sdk::SandboxPurchasing;

class StoreFulfilmentCrashTest : public axe_test::RoundTest {
protected:
    StoreFulfilmentCrashTest() { startInSetUp = false; }
    void TearDown() override {
        Purchasing::Install(nullptr);
        RoundTest::TearDown();
    }
    // One run of the program over the test's data folder, up to the store being ready.
    void StartRun() {
        Purchasing::Install(std::make_shared<SandboxPurchasing>());
        StartGameScene();
        StepSeconds(1.0f);
        ASSERT_TRUE(Game::Store()->Initialized());
    }
    // The run ends with nothing more stepped: whatever waited for the next frame never happens.
    void EndRun() {
        host.reset();
        platform::Resources::ResetForTests();
    }
    SandboxPurchasing& Sandbox() { return static_cast<SandboxPurchasing&>(Purchasing::Sdk()); }
};

TEST_F(StoreFulfilmentCrashTest, APurchaseCutOffAtAnyPointIsGrantedExactlyOnce) {
    struct Case {
        const char* name;
        int framesAfterTheAnswer;  // before the run ends
        bool storeForgetsTheConfirm;  // the store's own file never got the confirmation
    };
    // The grant and the confirmation happen in one frame; a run cut off between them leaves the
    // store's file as it was when the purchase was delivered.
    const Case cases[] = {{"before the grant", 0, false}, {"between the grant and the confirm", 1, true},
                          {"after everything", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        const int before = Game::Session()->AmountBarricade();
        Game::Store()->Purchase("barricades");
        Step();
        Sandbox().Answer(true);
        const std::string storeFile = dataDir.Read("sandbox-store.json");
        StepFrames(c.framesAfterTheAnswer);
        EndRun();
        if (c.storeForgetsTheConfirm) dataDir.Write("sandbox-store.json", storeFile);

        StartRun();
        StepFrames(3);
        EXPECT_EQ(Game::Session()->AmountBarricade(), before + 5);
        EndRun();
    }
}

}  // namespace
}  // namespace Sources
