// The placeholder modules the core installs before the real ones exist.

#include <gtest/gtest.h>

#include "framework/ads/dummy_game_module_ads.h"
#include "framework/services/dummy_game_module_analitics.h"
#include "framework/sounds/dummy_game_module_sound.h"
#include "framework/store/dummy_game_module_store.h"
#include "framework/ui/dummy_game_module_ui.h"
#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

namespace {

using platform::LogChannel;

// Pins down what each placeholder module does before a real one takes over: it logs, answers with
// null, zero or false, and, for ads and store, keeps event listeners until they are handed on.
// Each test builds its placeholder directly, with no core around it. The log tests start a capture
// before the first call and then compare the lines or their count. The ads and store tests
// register listeners on one placeholder, call CloneEventsTo and fire the events on the receiver,
// so a listener that runs proves it was carried over.
TEST(DummyGameModuleAnalitics, LogsOneLinePerCallWithParameterListing) {
    platform::LogCapture log;
    Quorvel::Dummies::DummyGameModuleAnalitics analitics;
    analitics.Event("level_start");
    Quorvel::Modules::AnaliticsParams params{{"level", "3"}};
    analitics.ScreenVisit("menu", &params);
    // Comparing the whole list fixes order and count as well as text. A call without parameters
    // ends right after the name, while a listing adds a line break and then one indented key=value
    // line per parameter.
    EXPECT_EQ(log.Lines(LogChannel::Info), (std::vector<std::string>{"[DummyAnalitics: Event]: level_start",
                                                                     "[DummyAnalitics: ScreenVisit]: menu\n  level=3\n"}));
}

TEST(DummyGameModuleUI, LookupsLogAnErrorAndFindNothing) {
    axe_test::ExpectError("GameUI not initialized");
    platform::LogCapture log;
    Quorvel::Dummies::DummyGameModuleUI ui;
    EXPECT_EQ(ui.Get<Quorvel::Modules::IScreen>(), nullptr);
    EXPECT_EQ(ui.Show<Quorvel::Modules::IScreen>(), nullptr);
    EXPECT_EQ(ui.Hide<Quorvel::Modules::IWindow>(), nullptr);
    // Get, Show and Hide log one error each, which makes 3. BackScreen is called after the count,
    // so this test says nothing about whether it logs.
    EXPECT_EQ(log.Count(LogChannel::Error, "GameUI not initialized"), 3);
    EXPECT_EQ(ui.BackScreen(), nullptr);
    ui.SetIsBlocked(true);
    EXPECT_TRUE(ui.IsBlocked());
    EXPECT_FALSE(ui.IsReady());
}

TEST(DummyGameModuleSound, WarnsForEverythingButReset) {
    axe_test::ExpectWarning("Dummy Game Sound");
    platform::LogCapture log;
    Quorvel::Dummies::DummyGameModuleSound sound;
    EXPECT_EQ(sound.Play("click"), 0.f);
    EXPECT_EQ(sound.Play("click", 0.1f), 0.f);
    EXPECT_EQ(sound.Get("click"), nullptr);
    sound.PlayMusic("default");
    sound.StopMusic();
    sound.ResetConsistentClip("click");
    // Six calls, five warnings: both Play forms, Get, PlayMusic and StopMusic warn,
    // ResetConsistentClip does not.
    EXPECT_EQ(log.Count(LogChannel::Warning, "Dummy Game Sound"), 5);
}

TEST(DummyGameModuleAds, HandsOverShowCloseAndRewardedListenersButNotBanner) {
    // A second placeholder can stand in as the receiver because it offers the same events.
    Quorvel::Dummies::DummyGameModuleAds dummy, real;
    std::vector<std::string> calls;
    dummy.OnShow().Add([&](Quorvel::Modules::AdsBannerType) { calls.push_back("show"); });
    dummy.OnClose().Add([&](Quorvel::Modules::AdsBannerType) { calls.push_back("close"); });
    dummy.OnRewardedState().Add([&](bool) { calls.push_back("rewarded"); });
    dummy.OnBannerState().Add([&](bool) { calls.push_back("banner"); });
    dummy.CloneEventsTo(real);

    real.OnShow().Invoke(Quorvel::Modules::AdsBannerType::Rewarded);
    real.OnClose().Invoke(Quorvel::Modules::AdsBannerType::Rewarded);
    real.OnRewardedState().Invoke(true);
    real.OnBannerState().Invoke(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "close", "rewarded"}));
    // The handover moves listeners instead of copying them: the source's list is empty afterwards,
    // while the banner listener is still on the placeholder.
    EXPECT_TRUE(dummy.OnShow().Empty());
    EXPECT_EQ(dummy.OnBannerState().Count(), 1u);
    EXPECT_FALSE(dummy.IsRewardedReady());
}

TEST(DummyGameModuleStore, HandsOverAllSevenEventsAndRefusesPurchases) {
    axe_test::ExpectWarning("Store module not implements");
    platform::LogCapture log;
    Quorvel::Dummies::DummyGameModuleStore dummy, real;
    int calls = 0;
    dummy.OnInitializationComplete().Add([&] { ++calls; });
    dummy.OnInitializationFailed().Add([&](const Quorvel::Modules::StoreFailuerReason&) { ++calls; });
    dummy.OnPurchaseBegin().Add([&](std::shared_ptr<Quorvel::Modules::StoreProduct>) { ++calls; });
    dummy.OnPurchaseComplete().Add([&](std::shared_ptr<Quorvel::Modules::StoreProduct>) { ++calls; });
    dummy.OnPurchaseFailed().Add(
        [&](std::shared_ptr<Quorvel::Modules::StoreProduct>, const Quorvel::Modules::StoreFailuerReason&) { ++calls; });
    dummy.OnRestoreBegin().Add([&] { ++calls; });
    dummy.OnRestoreComplete().Add([&] { ++calls; });
    dummy.CloneEventsTo(real);

    real.OnInitializationComplete().Invoke();
    real.OnInitializationFailed().Invoke({});
    // Null products will do here, since the listeners ignore their arguments and only count.
    real.OnPurchaseBegin().Invoke(nullptr);
    real.OnPurchaseComplete().Invoke(nullptr);
    real.OnPurchaseFailed().Invoke(nullptr, {});
    real.OnRestoreBegin().Invoke();
    real.OnRestoreComplete().Invoke();
    // One listener per event and one call per event give 7; a single event left out of the
    // handover would give 6.
    EXPECT_EQ(calls, 7);
    EXPECT_TRUE(dummy.OnRestoreComplete().Empty());

    dummy.Purchase("no_ads");
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "Store module not implements"));
    EXPECT_FALSE(dummy.Initialized());
    EXPECT_EQ(dummy.GetProduct("no_ads"), nullptr);
}

}  // namespace
