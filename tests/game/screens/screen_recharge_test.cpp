// The recharge screen against a store and an ads service the test answers by hand.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "framework/ui/i_game_ui.h"
#include "game/config/game_config.h"
#include "game/config/game_config_loader.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/session/session.h"
#include "platform/core/time.h"
#include "platform/input/key_code.h"
#include "tests/game/support/scripted_ads.h"
#include "tests/game/support/screens_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/log_expectations.h"

namespace Sources {
namespace {

using namespace std::chrono_literals;

// Both offer cards have children of the same names (Buy, PackText, Video), so a test names a card
// by its constant and the child by a relative path.
class ScreenRechargeTest : public axe_test::ScreensTest {
protected:
    void OpenRecharge() {
        StartOnMenu();
        Press("ScreenMenu/Play");
        ASSERT_TRUE(Shown("ScreenRecharge"));
    }
    static constexpr const char* kBarricades = "ScreenRecharge/Panel/BarricadeOffers";
    static constexpr const char* kAnnihilations = "ScreenRecharge/Panel/AnnihilationOffers";
    // At(kBarricades, "Buy/Label") gives "ScreenRecharge/Panel/BarricadeOffers/Buy/Label".
    static std::string At(const char* card, const char* child) { return std::string(card) + "/" + child; }
};

// Prices and the state of the Buy buttons depend on the store's answer, while the pack sizes do
// not; the test reads both kinds before that answer and the store's part again after it.
TEST_F(ScreenRechargeTest, BeforeTheStoreIsReadyPricesAreDashesAndFillInOnceItIs) {
    OpenRecharge();
    EXPECT_EQ(TextOf(At(kBarricades, "Buy/Label")), "---");
    EXPECT_EQ(TextOf(At(kAnnihilations, "Buy/Label")), "---");
    EXPECT_FALSE(Pressable(At(kBarricades, "Buy")));
    EXPECT_FALSE(Pressable(At(kAnnihilations, "Buy")));
    // The amounts come from the catalogue, ready or not.
    EXPECT_EQ(TextOf(At(kBarricades, "PackText")), "Barricades: x5");
    EXPECT_EQ(TextOf(At(kAnnihilations, "PackText")), "Annihilations: x5");
    Press(At(kBarricades, "Buy"));  // greyed out: nothing is bought, no error shows
    EXPECT_FALSE(Shown("WindowError"));

    InitializeStore();
    EXPECT_EQ(TextOf(At(kBarricades, "Buy/Label")), "$1.99");
    EXPECT_TRUE(Pressable(At(kBarricades, "Buy")));
    EXPECT_TRUE(Pressable(At(kAnnihilations, "Buy")));
}

// The purchase stays open between Press and CompletePurchase, which is the span in which the
// interface must be blocked. A starting stock of 3 and a pack of 5 give the 8 expected at the end;
// the other stock must stay at 3.
TEST_F(ScreenRechargeTest, BuyingTheBarricadePackRaisesTheStockShownAndBlocksTheBackKeyMeanwhile) {
    OpenRecharge();
    InitializeStore();
    EXPECT_EQ(TextOf("ScreenRecharge/Panel/Stocks/Barricades/Amount"), "3");
    Press(At(kBarricades, "Buy"));
    EXPECT_TRUE(Game::UI()->IsBlocked());
    Back();
    EXPECT_TRUE(Shown("ScreenRecharge")) << "the back key waits for the purchase";
    // The answer is given by hand and takes effect on the stepped frame, so the unblocking and the
    // new amount are read after Step.
    sdk->CompletePurchase();
    Step();
    EXPECT_FALSE(Game::UI()->IsBlocked());
    EXPECT_EQ(TextOf("ScreenRecharge/Panel/Stocks/Barricades/Amount"), "8");
    EXPECT_EQ(TextOf("ScreenRecharge/Panel/Stocks/Annihilations/Amount"), "3");
    Back();
    EXPECT_TRUE(Shown("ScreenMenu"));
}

TEST_F(ScreenRechargeTest, VideoButtonsFollowReadinessAndAVideoClosedEarlyGivesNothing) {
    auto ads = std::make_shared<axe_test::ScriptedAds>();
    // OpenRecharge is not used here because the scripted ads have to be registered between the
    // start of the scene and the press on Play, so that the screen opens with them in place.
    StartGameScene();
    Game::Add(ads);
    Settle();
    Press("ScreenMenu/Play");
    // The placeholder's answer until now, and the scripted one: no video.
    EXPECT_FALSE(Pressable(At(kBarricades, "Video")));
    EXPECT_FALSE(Pressable(At(kAnnihilations, "Video")));
    EXPECT_TRUE(Shown("ScreenRecharge/Panel/VideoNotReady"));
    // The open screen has to follow the change of readiness by itself: it is neither closed nor
    // reopened before the buttons are read.
    ads->SetRewardedReady(true);
    EXPECT_TRUE(Pressable(At(kBarricades, "Video")));
    EXPECT_TRUE(Pressable(At(kAnnihilations, "Video")));
    EXPECT_FALSE(Shown("ScreenRecharge/Panel/VideoNotReady"));

    const auto session = Game::Session();
    const int perVideo = Game::Config()->AmountBarricadeForADS;
    struct Case {
        const char* card;
        bool watched;
        int barricades, annihilations;
    };
    // Each card is tried closed early and then watched. The expected gains name both stocks, so a
    // reward credited to the wrong one fails as well.
    const Case cases[] = {
        {kBarricades, false, 0, 0},
        {kBarricades, true, perVideo, 0},
        {kAnnihilations, false, 0, 0},
        {kAnnihilations, true, 0, Game::Config()->AmountAnnigilationForADS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + (c.watched ? " watched" : " closed early"));
        // The stocks are read afresh for each case because a watched video in an earlier case has
        // already raised them; the checks compare differences.
        const int barricades = session->AmountBarricade(), annihilations = session->AmountAnnigilation();
        Press(At(c.card, "Video"));
        ASSERT_TRUE(ads->videoRunning());
        EXPECT_TRUE(Game::UI()->IsBlocked());
        Back();
        EXPECT_TRUE(Shown("ScreenRecharge")) << "the back key does nothing during a video";
        // The argument says whether the video was watched to its end. Both outcomes must unblock
        // the interface, but only true may change a stock.
        ads->FinishRewarded(c.watched);
        Step();
        EXPECT_FALSE(Game::UI()->IsBlocked());
        EXPECT_EQ(session->AmountBarricade() - barricades, c.barricades);
        EXPECT_EQ(session->AmountAnnigilation() - annihilations, c.annihilations);
        EXPECT_EQ(TextOf("ScreenRecharge/Panel/Stocks/Barricades/Amount"), std::to_string(session->AmountBarricade()));
    }
    ads->SetRewardedReady(false);
    EXPECT_FALSE(Pressable(At(kBarricades, "Video")));
}

// Covers the whole life of a slow request: asked for on Play, still open when the limit passes,
// answered once the round is running. The answer must then neither change the configuration nor
// start a second round.
TEST_F(ScreenRechargeTest, PlayWaitsForTheSheetAtMostTwoSecondsAndTheLateAnswerIsNotApplied) {
    // The warning is announced before anything can log it.
    axe_test::ExpectWarning("has not answered within 2000 ms");
    test_support::HttpTestServer server;
    test_support::HttpTestRoute late;
    late.body = "key,value\nHomeHP,1\n";
    late.contentType = "text/csv";
    late.delay = std::chrono::hours(1);  // held until the test lets it answer
    server.Route("/spreadsheets/d/DOC/export", late);
    OpenRecharge();
    auto config = Game::Config();
    const auto homeHP = config->HomeHP;
    // The configured address is the sheet's edit page, while the route above serves the export
    // path of the same document DOC. The request reaches the held route only because the service
    // base also points at the local server.
    config->GameConfigSpreadsheetUrl = server.Url("/spreadsheets/d/DOC/edit#gid=0");
    Game::GameConfigLoader()->SetServiceBase(server.Url("/spreadsheets/d/"));
    int started = 0;
    Game::GameManager()->OnStartGame.Add([&started] { ++started; });

    const float pressed = platform::Time::realtimeSinceStartup();
    Click("ScreenRecharge/Panel/Play");
    // The limit runs on the engine's real-time clock, which headless frames advance by their
    // step: give the request time to reach the server before the limit falls due, so the test
    // sees a sheet that was asked for and came late.
    while (server.Held() == 0 && platform::Time::realtimeSinceStartup() - pressed < 1.5f) {
        // The loop gives up at 1.5 s of engine time, which leaves half a second before the 2 s
        // limit for the checks that the round has not started yet.
        Step();
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(server.Held(), 1);
    Click("ScreenRecharge/Panel/Play");  // a second press while it waits starts nothing more
    EXPECT_EQ(started, 0) << "the round waits for the sheet";
    EXPECT_TRUE(Shown("ScreenRecharge"));
    // Two more seconds carry the clock past the limit wherever the loop above ended, since the
    // limit counts from the first press.
    StepSeconds(2.0f);
    Settle();  // the recharge screen's hide clip, then the game screen's show starts the round
    EXPECT_EQ(started, 1) << "two seconds after Play the round starts with the values held";
    EXPECT_FALSE(Shown("ScreenRecharge"));
    server.ReleaseHeld();  // the server answers now
    // Waits in real time, with no frames stepped, until the server has let go of the request; at
    // most 500 sleeps of 1 ms.
    for (int i = 0; i < 500 && server.Held() > 0; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(server.Held(), 0);
    // Thirty frames with short real pauses give the late answer time to arrive and be handled, so
    // the unchanged value below means it was ignored and not merely still on its way.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(config->HomeHP, homeHP);
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace Sources
