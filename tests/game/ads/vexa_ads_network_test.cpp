// The game's video-ads network on the real game, with a video-ads SDK and a store the test
// answers by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ads/data_ads.h"
#include "framework/ads/game_module_ads.h"
#include "framework/core/game.h"
#include "framework/services/data_options.h"
#include "framework/store/i_game_store.h"
#include "game/ads/vexa_ads_network.h"
#include "game/round/game.h"
#include "platform/core/time.h"
#include "platform/sdk/purchasing.h"
#include "platform/sdk/scripted_purchasing.h"
#include "platform/sdk/scripted_video_ads.h"
#include "tests/game/support/round_fixture.h"
#include "tests/support/log_expectations.h"

namespace Sources {
namespace {

using platform::sdk::ShowResult;
using Quorvel::PrivacyDataConsent;
using Quorvel::Ads::GameModuleAds;
using Quorvel::Modules::AdsBannerType;

// The placements of the shipped network asset.
constexpr const char* kRewarded = "rewardedVideo";
constexpr const char* kInterstitial = "video";

// Fixture for tests that drive the ads module from both ends: the player's side through module,
// and the SDK's side through sdk, which holds a show open until the test calls Answer. A test sets
// what the SDK offers, asks the module for an ad, answers, and then steps frames, because closes
// and readiness changes are delivered while frames run.
class VexaAdsNetworkTest : public axe_test::RoundTest {
protected:
    // Keeps the base SetUp from starting the game, since the SDK and the network list have to be
    // in place first. Tests start it themselves through StartAnswered.
    VexaAdsNetworkTest() { startInSetUp = false; }

    void SetUp() override {
        RoundTest::SetUp();
        sdk = std::make_shared<platform::sdk::ScriptedVideoAds>();
        platform::sdk::VideoAds::Install(sdk);
        // With the list cut down to one name, Networks()[0] is the network under test. The
        // reference casts in the tests below rely on that and would throw std::bad_cast on another
        // type.
        Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{"VexaAdsNetwork"});
    }
    void TearDown() override {
        // The fixture's own reference to the module goes first, so it does not keep the module
        // alive while the network list, the SDK and the game are taken down.
        module.reset();
        Quorvel::Ads::DataAds::SetNetworksOverride(std::nullopt);
        platform::sdk::VideoAds::Install(nullptr);
        platform::sdk::Purchasing::Install(nullptr);
        RoundTest::TearDown();
    }

    // Starts the game and gives the consent window's answer.
    void StartAnswered(PrivacyDataConsent answer) {
        // A fatal ASSERT in this helper returns from the helper and not from the calling test, so
        // a test carries on after a failed start with module possibly null.
        StartGameScene();
        module = std::dynamic_pointer_cast<GameModuleAds>(Game::Ads());
        ASSERT_TRUE(module);
        Game::Options()->SetPrivacyDataConsent(answer);
        // One frame after the answer is enough for the module to count as initialized.
        Step();
        ASSERT_TRUE(module->Initialized());
    }

    std::shared_ptr<platform::sdk::ScriptedVideoAds> sdk;
    std::shared_ptr<GameModuleAds> module;
};

TEST_F(VexaAdsNetworkTest, TheSdkGetsTheGameIdAndTheConsentOnce) {
    struct Case {
        PrivacyDataConsent answer;
        const char* consent;
    };
    for (const Case c : {Case{PrivacyDataConsent::Granted, "true"}, Case{PrivacyDataConsent::Denied, "false"}}) {
        SCOPED_TRACE(c.consent);
        // A fresh SDK per pass lets the exact counts below start from zero; with a shared one the
        // second pass would see two game ids.
        sdk = std::make_shared<platform::sdk::ScriptedVideoAds>();
        platform::sdk::VideoAds::Install(sdk);
        options.dataDir = dataDir.path() / c.consent;  // a new player each time
        StartAnswered(c.answer);
        EXPECT_EQ(sdk->gameIds(), std::vector<std::string>{"axe-defence-android"});
        // Fatal, because the next lines index element 0.
        ASSERT_EQ(sdk->metaData().size(), 1u);
        EXPECT_EQ(sdk->metaData()[0].category, "gdpr");
        EXPECT_EQ(sdk->metaData()[0].values, (std::map<std::string, std::string>{{"consent", c.consent}}));
        // Both the module reference and the host go before the next pass starts another game in
        // the same test.
        module.reset();
        host.reset();
    }
}

TEST_F(VexaAdsNetworkTest, EachShowResultReachesTheRewardedCallbackOnceThenTheClose) {
    struct Case {
        ShowResult result;
        bool watched;
        const char* verdict;
    };
    const Case cases[] = {{ShowResult::Finished, true, "#Ads: Rewarded complete"},
                          {ShowResult::Skipped, false, "#Ads: Rewarded canceled"},
                          {ShowResult::Failed, false, "#Ads: Rewarded canceled"}};
    StartAnswered(PrivacyDataConsent::Granted);
    // Set once for three shows: the scripted SDK stays ready, so the readiness check at the top of
    // each pass also shows that the previous ad was fully finished.
    sdk->SetReady(kRewarded, true);
    std::vector<std::string> heard;
    // Added once, outside the loop. Adding it per pass would record two closes in the second pass
    // and three in the third.
    module->OnClose().Add([&](AdsBannerType) { heard.push_back("close"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        heard.clear();
        log->Clear();
        ASSERT_TRUE(module->IsRewardedReady());
        module->ShowRewarded([&](bool success, int) { heard.push_back(success ? "watched" : "not watched"); });
        ASSERT_EQ(sdk->waitingShows(), 1u);
        EXPECT_EQ(sdk->shows().back().placementId, kRewarded);
        EXPECT_TRUE(dynamic_cast<VexaAdsNetwork&>(*module->Networks()[0]).RewardedUnit().Shown());
        sdk->Answer(c.result);
        // Checked before any frame runs: the verdict arrives inside Answer, while the close is
        // still missing from heard. For Finished the list is {"watched"} here and {"watched",
        // "close"} after the three frames.
        EXPECT_EQ(heard, std::vector<std::string>{c.watched ? "watched" : "not watched"});
        EXPECT_EQ(log->Count(platform::LogChannel::Info, c.verdict), 1);
        EXPECT_EQ(log->Count(platform::LogChannel::Info, "#Ads: Rewarded closed"), 1);
        StepFrames(3);
        EXPECT_EQ(heard, (std::vector<std::string>{c.watched ? "watched" : "not watched", "close"}));
        EXPECT_FALSE(dynamic_cast<VexaAdsNetwork&>(*module->Networks()[0]).RewardedUnit().Shown());
    }
    // Guards the indexes below and shows that the three passes led to exactly three SDK shows.
    ASSERT_EQ(sdk->shows().size(), 3u);
    EXPECT_EQ(sdk->shows()[0].options, sdk->shows()[2].options) << "one set of show options, reused";
}

TEST_F(VexaAdsNetworkTest, AnAnswerFromInsideShowArrivesAtTheNextFrame) {
    StartAnswered(PrivacyDataConsent::Granted);
    sdk->SetReady(kRewarded, true);
    // Makes the SDK report failure from within its own show call, before ShowRewarded has returned
    // to the caller.
    sdk->FailInsideShow();
    std::vector<bool> answers;
    module->ShowRewarded([&](bool success, int) { answers.push_back(success); });
    EXPECT_TRUE(answers.empty()) << "not while the module is still asking";
    StepFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // A failed show does not use up the video: the module is back to Ready without another
    // SetReady.
    EXPECT_EQ(module->RewardedState(), GameModuleAds::AdState::Ready);
}

TEST_F(VexaAdsNetworkTest, ReadinessIsAnnouncedSoVideoButtonsCanFollowIt) {
    StartAnswered(PrivacyDataConsent::Granted);
    std::vector<bool> states;
    // The listener joins after the start, so states holds only the changes announced from here on.
    module->OnRewardedState().Add([&](bool ready) { states.push_back(ready); });
    StepSeconds(2.0f);
    EXPECT_TRUE(states.empty()) << "no fill: nothing to announce";
    EXPECT_FALSE(module->IsRewardedReady());

    sdk->SetReady(kRewarded, true);  // a video arrives late
    // Readiness is noticed as time passes and not at the SetReady call, so the test lets 0.6
    // seconds go by before it looks.
    StepSeconds(0.6f);
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_TRUE(module->IsRewardedReady());

    // A null callback is accepted; the show still runs and the state changes still follow.
    module->ShowRewarded(nullptr);
    // Readiness drops before the answer, so once the ad is over the module finds no video. The
    // list then gains a single false and no extra true in between.
    sdk->SetReady(kRewarded, false);  // the SDK loads the next one
    sdk->Answer(ShowResult::Finished);
    StepSeconds(1.0f);
    EXPECT_EQ(states, (std::vector<bool>{true, false})) << "watched: the button goes off until the next video";
    sdk->SetReady(kRewarded, true);
    StepSeconds(0.6f);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
}

TEST_F(VexaAdsNetworkTest, AnInterstitialRunsOnRealTimeWhileTheGameIsPausedAndResumesIt) {
    StartAnswered(PrivacyDataConsent::Granted);
    sdk->SetReady(kInterstitial, true);
    ASSERT_TRUE(module->IsInterstitialReady());
    // What the game screen does around its interstitial.
    module->OnClose().Add([](AdsBannerType) { platform::Time::SetTimeScale(1); });
    module->ShowInterstitial();
    // Paused after the show began, as scaled time would then stand still. The close below must
    // therefore arrive without it.
    platform::Time::SetTimeScale(0);
    ASSERT_EQ(sdk->waitingShows(), 1u);
    EXPECT_EQ(sdk->shows().back().placementId, kInterstitial);
    StepSeconds(2.0f);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    sdk->Answer(ShowResult::Skipped);
    StepFrames(3);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "the game goes on once the ad is closed";
    // The shared prefix covers the complete, canceled and closed lines of a rewarded video in one
    // count.
    EXPECT_EQ(log->Count(platform::LogChannel::Info, "#Ads: Rewarded"), 0) << "an interstitial only closes";
    EXPECT_FALSE(module->IsInterstitialReady()) << "and the next one waits out its delay";
}

TEST_F(VexaAdsNetworkTest, AnSdkThatNeverAnswersLeavesNeitherAPausedGameNorAHangingCallback) {
    StartAnswered(PrivacyDataConsent::Granted);
    sdk->SetReady(kRewarded, true);
    sdk->SetReady(kInterstitial, true);
    axe_test::ExpectWarning("#Ads: Interstitial process NO ANSWER");
    axe_test::ExpectWarning("#Ads: Rewarded process NO ANSWER");
    bool closed = false;
    module->OnClose().Add([&](AdsBannerType) { closed = true; });
    module->ShowInterstitial();
    // One second past the module's own deadline, at which it gives up on the SDK and reports the
    // close itself.
    StepSeconds(GameModuleAds::kCloseDeadline + 1.0f);
    EXPECT_TRUE(closed);

    std::vector<bool> answers;
    module->ShowRewarded([&](bool success, int) { answers.push_back(success); });
    StepSeconds(GameModuleAds::kCloseDeadline + 1.0f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Both shows are still waiting in the SDK, and answers go to the oldest first. The late
    // Finished must not turn the false already given into a second callback with true.
    sdk->Answer(ShowResult::Finished);  // the interstitial's, long after
    sdk->Answer(ShowResult::Finished);  // the video's: too late to count
    StepFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(module->IsRewardedReady());
}

TEST_F(VexaAdsNetworkTest, NoVideoIsShownOverAPurchaseInProgress) {
    auto store = std::make_shared<platform::sdk::ScriptedPurchasing>();
    store->Offer("com.quorvel.axedefence.barricades", {"barricades", "", "USD", 1.99, "$1.99"});
    platform::sdk::Purchasing::Install(store);
    StartAnswered(PrivacyDataConsent::Granted);
    // The store's start is also answered by hand, and it has to succeed before the purchase below
    // can begin.
    store->SucceedInitialization();
    Step();
    sdk->SetReady(kRewarded, true);
    // The starting point: ready with the store idle, so the false after Purchase comes from the
    // purchase alone.
    ASSERT_TRUE(module->IsRewardedReady());

    Game::Store()->Purchase("barricades");
    Step();
    EXPECT_FALSE(module->IsRewardedReady());
    std::vector<bool> answers;
    module->ShowRewarded([&](bool success, int) { answers.push_back(success); });
    // The refused request still owes its caller an answer. Four seconds leave time for that false,
    // and the SDK must not have been asked to show anything.
    StepSeconds(4.0f);
    EXPECT_EQ(sdk->shows().size(), 0u);
    EXPECT_EQ(answers, std::vector<bool>{false});

    store->CompletePurchase();
    Step();
    // Readiness returns with the end of the purchase, without a new SetReady, as the video was
    // there throughout.
    EXPECT_TRUE(module->IsRewardedReady());
}

}  // namespace
}  // namespace Sources
