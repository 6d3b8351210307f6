// The ads module through the engine's frames with a scripted network: consent, the rewarded
// callback, priority, the no-ads purchase, the interstitial pause and the rules that keep
// full-screen ads apart.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ads/game_module_ads.h"
#include "framework/core/game.h"
#include "framework/services/data_options.h"
#include "framework/store/i_game_store.h"
#include "tests/framework/ads/ads_fixture.h"
#include "tests/support/log_expectations.h"

namespace Quorvel::Ads {
namespace {

using axe_test::ScriptedAdsNetwork;
using GameModuleAdsTest = axe_test::AdsTest;
using Modules::AdsBannerType;
using AdState = GameModuleAds::AdState;

// The consent is not asked: these tests are about what follows it.
constexpr const char* kOneNetwork = R"("IgnorePrivacyDataConsent": true, "Networks": ["NetA"])";

// Walks through both answers in two runs each: the first asks and records the answer, the second
// must start from the saved one.
TEST_F(GameModuleAdsTest, ConsentIsAskedOnceAndTheAnswerIsRemembered) {
    struct Case {
        PrivacyDataConsent answer;
        bool hasConsent;
    };
    for (const Case c : {Case{PrivacyDataConsent::Granted, true}, Case{PrivacyDataConsent::Denied, false}}) {
        SCOPED_TRACE(int(c.answer));
        // The previous case saved its answer in this folder; without the removal the second case
        // would not begin with the consent unasked.
        std::filesystem::remove_all(dir / "data");
        // IgnorePrivacyDataConsent is left out here, unlike in kOneNetwork, so the module has to
        // wait for an answer.
        WriteAds(R"("Networks": ["NetA"])");
        WriteNetwork("NetA", 0);
        Start();
        auto options = Game::Options();
        EXPECT_EQ(options->PrivacyDataConsent(), PrivacyDataConsent::Request);
        EXPECT_FALSE(module->Initialized());
        EXPECT_TRUE(module->Networks().empty());
        EXPECT_FALSE(module->IsRewardedReady());
        Run(1.0f);
        EXPECT_FALSE(module->Initialized()) << "nothing starts before the player answers";

        options->SetPrivacyDataConsent(c.answer);  // what the consent window records
        // One frame is enough for the module to notice the answer and initialise its networks.
        Step();
        ASSERT_TRUE(module->Initialized());
        EXPECT_EQ(Network().inits, 1);
        EXPECT_EQ(Network().consent, c.hasConsent);
        EXPECT_TRUE(module->IsRewardedReady()) << "ads are served with or without consent";
        options->SetSoundMute(true);  // a later options change initialises nothing twice
        Step();
        EXPECT_EQ(Network().inits, 1);

        Stop();
        // This start creates the network anew, so the consent checked below can only come from the
        // saved records.
        Start();
        EXPECT_EQ(Game::Options()->PrivacyDataConsent(), c.answer) << "asked once: the answer is kept";
        ASSERT_TRUE(module->Initialized()) << "an answered consent initialises at creation";
        EXPECT_EQ(Network().consent, c.hasConsent);
        Stop();
    }
}

// Tries five endings of a request: watched, skipped, closed without a verdict, no ad available and
// no reply at all. Each must give one answer, and a late verdict from the network must not add
// another.
TEST_F(GameModuleAdsTest, TheRewardedCallbackIsCalledExactlyOnce) {
    struct Case {
        const char* name;
        bool unitReady;
        std::function<void(ScriptedAdsNetwork&)> answer;  // what the network does after the show
        // Seconds to run before the answer is checked. The no-fill case needs 3.7 because the
        // module first waits for a unit; the silent network needs the whole close deadline and
        // half a second more.
        float wait;
        bool success;
        const char* line;
    };
    const Case cases[] = {
        {"watched", true, [](ScriptedAdsNetwork& n) { n.EndRewarded(true); }, 0.1f, true, "#Ads: Rewarded complete"},
        {"skipped", true, [](ScriptedAdsNetwork& n) { n.EndRewarded(false); }, 0.1f, false, "#Ads: Rewarded canceled"},
        {"closed without a verdict", true, [](ScriptedAdsNetwork& n) { n.events()->OnRewardedClose(); }, 0.1f, false,
         "#Ads: Rewarded closed"},
        {"no fill", false, [](ScriptedAdsNetwork&) {}, 3.7f, false, "#Ads: Rewarded process BREAK"},
        {"never answers", true, [](ScriptedAdsNetwork&) { axe_test::ExpectWarning("#Ads: Rewarded process NO ANSWER"); }, GameModuleAds::kCloseDeadline + 0.5f, false, "#Ads: Rewarded process NO ANSWER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAds(kOneNetwork);
        WriteNetwork("NetA", 0, c.unitReady);
        Start();
        // Start-up lines are cleared so that the counts below concern this request alone.
        log->Clear();
        std::vector<bool> answers;
        module->ShowRewarded([&](bool success, int value) {
            EXPECT_EQ(value, 0);
            answers.push_back(success);
        });
        // Checked before any frame runs: a ready unit is shown within the call itself, otherwise
        // the request waits.
        EXPECT_EQ(module->RewardedState(), c.unitReady ? AdState::Shown : AdState::Waiting);
        c.answer(Network());
        Run(c.wait);
        EXPECT_EQ(answers, std::vector<bool>{c.success});
        // Lines counts warnings as well as info, so the NO ANSWER warning is found too.
        EXPECT_EQ(Lines(c.line), 1);
        // Whatever a late network says now reaches nobody.
        if (c.unitReady) Network().EndRewarded(true);
        Run(0.5f);
        EXPECT_EQ(answers.size(), 1u);
        // This holds for the no-fill case too, so Ready says that the module accepts a new
        // request, not that a network has an ad.
        EXPECT_EQ(module->RewardedState(), AdState::Ready) << "the next video can be asked for";
        if (!c.unitReady) {
            EXPECT_EQ(Lines("#Ads: Rewarded process ADS NOT AVAILABLE, waiting..."), 1);
        }
        Stop();
    }
}

TEST_F(GameModuleAdsTest, ARefusedRewardedRequestIsAnsweredAtOnceAndTheRunningOneKeepsItsCallback) {
    WriteAds(kOneNetwork);
    WriteNetwork("NetA", 0);
    Start();
    std::vector<std::string> answers;
    module->ShowRewarded([&](bool success, int) { answers.push_back(success ? "first watched" : "first not"); });
    module->ShowRewarded([&](bool success, int) { answers.push_back(success ? "second watched" : "second not"); });
    // No frame has run since the requests, so the refusal was answered inside the second call, and
    // the first callback was neither replaced nor called.
    EXPECT_EQ(answers, std::vector<std::string>{"second not"});
    EXPECT_EQ(Lines("#Ads: Request Rewarded Video BREAK (not ready)"), 1);
    Network().EndRewarded(true);
    // The first answer likewise arrives inside EndRewarded, without a step.
    EXPECT_EQ(answers, (std::vector<std::string>{"second not", "first watched"}));
    Stop();
}

TEST_F(GameModuleAdsTest, TheLowestOrderReadyUnitIsShownFirstAcrossNetworks) {
    WriteAds(R"("IgnorePrivacyDataConsent": true, "Networks": ["NetA", "NetB"])");
    // NetA is listed first but has order 5 against NetB's 1, so a choice by list position would
    // fail the test.
    WriteNetwork("NetA", 5);
    WriteNetwork("NetB", 1);
    Start();
    ScriptedAdsNetwork &a = Network(0), &b = Network(1);
    module->ShowRewarded(nullptr);
    EXPECT_EQ(b.rewarded->shows, 1);
    EXPECT_EQ(a.rewarded->shows, 0);
    b.EndRewarded(true);
    // The frames let the finished show be closed off before the next request, which would
    // otherwise risk being refused as still running.
    Run(0.1f);

    b.rewarded->ready = false;  // the preferred network has nothing now: the next one serves
    module->ShowRewarded(nullptr);
    EXPECT_EQ(a.rewarded->shows, 1);
    a.EndRewarded(true);
    Run(0.1f);

    b.banner->ready = true;
    module->ShowBanner();
    // Banners follow the same order as rewarded videos, so NetB serves this one although NetA was
    // used last.
    EXPECT_EQ(b.banner->shows, 1);
    EXPECT_EQ(a.banner->shows, 0);
    EXPECT_EQ(Lines("#Ads: Banner process SHOW (ScriptedAdUnit)"), 1);
    Stop();
}

TEST_F(GameModuleAdsTest, NoAdsHidesTheBannerForGoodWhileRewardedVideosStay) {
    WriteAds(kOneNetwork);
    WriteNetwork("NetA", 0);
    Start();
    std::vector<bool> bannerStates;
    module->OnBannerState().Add([&](bool shown) { bannerStates.push_back(shown); });
    module->ShowBanner();
    ASSERT_TRUE(module->IsBannerShown());

    Game::Options()->SetPurchased(true);
    // The module reacts to the purchase on the next frame; no call to hide the banner is made by
    // the test.
    Step();
    EXPECT_FALSE(module->IsBannerShown());
    // The listener hears both changes: true from the show and false from the purchase.
    EXPECT_EQ(bannerStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(Network().banner->hides, 1);
    EXPECT_EQ(module->BannerState(), AdState::Disable);

    module->ShowBanner();
    module->ShowBanner(Modules::BannerPosition::Top);
    module->ShowInterstitial();
    Run(2.0f);
    // The single show is the one from before the purchase; neither banner request since then
    // reached the network.
    EXPECT_EQ(Network().banner->shows, 1);
    EXPECT_EQ(Network().interstitial->shows, 0);
    EXPECT_FALSE(module->IsInterstitialReady());

    bool watched = false;
    EXPECT_TRUE(module->IsRewardedReady());
    module->ShowRewarded([&](bool success, int) { watched = success; });
    Network().EndRewarded(true);
    // The purchase leaves rewarded videos alone, so the callback still reports a watched one.
    EXPECT_TRUE(watched);
    Stop();
}

// Covers one interstitial from show to close, then the five-second pause that follows it.
TEST_F(GameModuleAdsTest, AnInterstitialIsAnnouncedClosedOnceAndPausesTheNextForItsDelay) {
    WriteAds(R"("IgnorePrivacyDataConsent": true, "Interstitial": {"DelayBetweenShows": 5}, "Networks": ["NetA"])");
    WriteNetwork("NetA", 0);
    Start();
    std::vector<std::string> heard;
    // One list collects both signals and the callback, so comparing it checks their order as well
    // as their number.
    module->OnShow().Add([&](AdsBannerType t) { heard.push_back(t == AdsBannerType::Interstitial ? "show" : "show rewarded"); });
    module->OnClose().Add([&](AdsBannerType t) { heard.push_back(t == AdsBannerType::Interstitial ? "close" : "close rewarded"); });
    ASSERT_TRUE(module->IsInterstitialReady());
    module->ShowInterstitial([&] { heard.push_back("closed callback"); });
    EXPECT_EQ(Network().interstitial->shows, 1);
    EXPECT_TRUE(heard.empty()) << "OnShow is posted, not invoked";
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"show"});

    Network().CloseInterstitial();
    // Two frames are allowed for the closing to reach listeners; the caller's callback must come
    // before OnClose.
    Step();
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"show", "closed callback", "close"}));
    // The state stays Closed during the pause, which is why no interstitial is reported ready.
    EXPECT_EQ(module->InterstitialState(), AdState::Closed);
    EXPECT_FALSE(module->IsInterstitialReady());
    module->ShowInterstitial();
    // With the two steps above, about 4.53 of the 5 seconds have passed here; the 0.7 below brings
    // it to about 5.23, just past the delay.
    Run(4.5f);
    EXPECT_EQ(Network().interstitial->shows, 1) << "no interstitial within the delay";
    Run(0.7f);
    EXPECT_EQ(Lines("#Ads: Interstitial process SUCCESS"), 1);
    EXPECT_TRUE(module->IsInterstitialReady());
    Stop();
}

// Takes the exclusions in turn: an interstitial after a video, a video during an interstitial, and
// both during a purchase. The show counts run on through the whole test, so later checks compare
// against earlier shows.
TEST_F(GameModuleAdsTest, FullScreenAdsNeverFollowEachOtherOrAPurchaseInProgress) {
    WriteAds(R"("IgnorePrivacyDataConsent": true, "Interstitial": {"DelayBetweenShows": 5}, "Networks": ["NetA"])");
    WriteNetwork("NetA", 0);
    Start();
    // Straight after a rewarded video no interstitial is offered or shown.
    module->ShowRewarded(nullptr);
    Network().EndRewarded(true);
    Step();
    EXPECT_FALSE(module->IsInterstitialReady());
    module->ShowInterstitial();
    Run(2.0f);
    EXPECT_EQ(Network().interstitial->shows, 0);
    // The refused request has given up by now instead of waiting for the delay to end and showing
    // then.
    EXPECT_EQ(Lines("#Ads: Interstitial process BREAK"), 1);
    // One step, 2 seconds and 3.5 more make about 5.5 since the video ended, past the 5-second
    // delay, which thus applies after rewarded videos too.
    Run(3.5f);
    EXPECT_TRUE(module->IsInterstitialReady());

    // A video the player asks for waits out an interstitial on screen, then gives up.
    module->ShowInterstitial();
    ASSERT_EQ(Network().interstitial->shows, 1);
    // watched starts as true so that only a callback reporting failure can make the check below
    // pass.
    bool answered = false, watched = true;
    module->ShowRewarded([&](bool success, int) { answered = true, watched = success; });
    // The interstitial is left open on purpose, and 4 seconds outlast the time the video request
    // is willing to wait.
    Run(4.0f);
    EXPECT_EQ(Network().rewarded->shows, 1) << "only the first video of the test";
    EXPECT_TRUE(answered);
    EXPECT_FALSE(watched);
    Network().CloseInterstitial();
    // Six seconds clear the delay after the interstitial, so that the refusals below can only be
    // due to the purchase.
    Run(6.0f);

    // Nothing full screen while the store is taking a payment.
    auto store = Game::Store();
    // The test raises the store's signal itself, so no real payment runs; the block must apply at
    // once, without a frame.
    store->OnPurchaseBegin().Invoke(nullptr);
    EXPECT_FALSE(module->IsRewardedReady());
    EXPECT_FALSE(module->IsInterstitialReady());
    answered = false;
    module->ShowRewarded([&](bool success, int) { answered = true, watched = success; });
    module->ShowInterstitial();
    // Long enough for both requests to give up, so neither is left waiting to show once the
    // purchase ends.
    Run(4.0f);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(watched);
    // Both counts are unchanged since before the purchase began.
    EXPECT_EQ(Network().rewarded->shows, 1);
    EXPECT_EQ(Network().interstitial->shows, 1);
    // A failed purchase must lift the block just as promptly, since readiness is checked without a
    // step.
    store->OnPurchaseFailed().Invoke(nullptr, Modules::StoreFailuerReason{});
    EXPECT_TRUE(module->IsRewardedReady());
    EXPECT_TRUE(module->IsInterstitialReady());
    Stop();
}

}  // namespace
}  // namespace Quorvel::Ads
