// Data assets registered as copies, and module data assets bringing their module in.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ads/dummy_game_module_ads.h"
#include "framework/core/data_module.h"
#include "framework/core/game.h"
#include "platform/app/debug.h"
#include "tests/framework/core/core_fixture.h"

namespace Probe {

class Ads;

class DataAds : public platform::DataAssetOf<DataAds, Quorvel::DataModule<Ads>> {
public:
    int Interval = 30;
    template <class V>
    void VisitFields(V& v) {
        v("Interval", Interval);
    }
};

// Stands in for a real ads module: reads its settings in its constructor, as modules do.
class Ads : public Quorvel::Dummies::DummyGameModuleAds {
public:
    Ads() {
        auto settings = Quorvel::Game::Get<DataAds>();
        interval = settings ? settings->Interval : -1;
    }
    int interval;
};

}  // namespace Probe

namespace {

using platform::LogChannel;
using Quorvel::Game;

class DataAssetTest : public axe_test::CoreTest {};

TEST_F(DataAssetTest, AddRegistersACopyAndLeavesTheStoredAssetAlone) {
    platform::LogCapture log;
    Game::State().FrameworkLogLevel = Quorvel::LogLevel::Verbose;
    auto stored = std::make_shared<Probe::DataAds>();
    stored->setName("Ads");
    stored->Interval = 45;

    auto copy = std::dynamic_pointer_cast<Probe::DataAds>(core.Add(std::static_pointer_cast<platform::Object>(stored)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, stored);
    EXPECT_EQ(copy->name(), "Ads");
    EXPECT_EQ(copy->Interval, 45);
    EXPECT_FALSE(core.Contains(stored.get()));
    EXPECT_TRUE(core.Contains(copy.get()));
    copy->Interval = 5;
    EXPECT_EQ(stored->Interval, 45);
    EXPECT_TRUE(log.Contains(LogChannel::Info, "Instance DataAsset Ads "));

    // Copies are global: a scene end keeps them.
    core.Clear();
    EXPECT_TRUE(core.Contains(copy.get()));
}

TEST_F(DataAssetTest, ModuleAssetBringsItsModuleInWhichTakesOverThePlaceholder) {
    auto placeholder = core.Add<Quorvel::Dummies::DummyGameModuleAds>();
    int closed = 0;
    placeholder->OnClose().Add([&](Quorvel::Modules::AdsBannerType) { ++closed; });

    auto stored = std::make_shared<Probe::DataAds>();
    stored->Interval = 12;
    core.Add(std::static_pointer_cast<platform::Object>(stored));

    auto module = std::dynamic_pointer_cast<Probe::Ads>(Game::Ads());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->interval, 12);  // the copy was registered before the module was made
    EXPECT_FALSE(core.Contains(placeholder.get()));
    module->OnClose().Invoke(Quorvel::Modules::AdsBannerType::Interstitial);
    EXPECT_EQ(closed, 1);

    // A second asset of the kind finds the module already registered.
    core.Add(std::static_pointer_cast<platform::Object>(stored));
    EXPECT_EQ(Game::Ads(), module);
    EXPECT_EQ(core.GetAll<Probe::Ads>().size(), 1u);
}

}  // namespace
