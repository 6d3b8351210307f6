// The shop against a store the test answers by hand.

#include <gtest/gtest.h>

#include "framework/services/data_options.h"
#include "game/round/game.h"
#include "platform/app/application.h"
#include "tests/game/support/screens_fixture.h"

namespace Sources {
namespace {

// Every path used here is relative to screens reached from the menu, so a test has to call
// StartOnMenu before OpenShop. The ASSERT in OpenShop leaves only that helper when it fails; the
// test itself goes on.
class ScreenShopTest : public axe_test::ScreensTest {
protected:
    void OpenShop() {
        Press("ScreenMenu/Shop");
        ASSERT_TRUE(Shown("ScreenShop"));
    }
    static constexpr const char* kList = "ScreenShop/Panel/Products";
};

TEST_F(ScreenShopTest, OpenedBeforeTheStoreIsReadyItShowsTheNoticeThenTheListWithoutReopening) {
    StartOnMenu();
    OpenShop();
    EXPECT_TRUE(Shown("ScreenShop/Panel/NotAvailable"));
    EXPECT_FALSE(Shown(kList));
    EXPECT_FALSE(Shown("ScreenShop/Panel/Restore"));
    EXPECT_EQ(TextOf("ScreenShop/Panel/Stocks/Barricades/Amount"), "3");

    // The shop stays open across this call, so the checks below pass only if the open screen
    // itself reacts to the store becoming ready.
    InitializeStore();
    EXPECT_FALSE(Shown("ScreenShop/Panel/NotAvailable"));
    ASSERT_TRUE(Shown(kList));
    for (const char* offer : {"NoAds", "NoAdsAndPack", "StarterPack", "MegaPack"}) {
        SCOPED_TRACE(offer);
        EXPECT_EQ(TextOf(std::string(kList) + "/" + offer + "/Buy/Label"), "$1.99");
    }
    EXPECT_FALSE(Shown("ScreenShop/Panel/Restore")) << "restoring is for iOS only";

    // A pack bought here shows in the stocks at once.
    Press(std::string(kList) + "/MegaPack/Buy");
    // The press only starts the purchase. It ends when the test answers for the store, and the
    // step gives the game a frame to grant the goods.
    sdk->CompletePurchase();
    Step();
    // The 3 in stock at the start plus the pack's 20 make 23.
    EXPECT_EQ(TextOf("ScreenShop/Panel/Stocks/Barricades/Amount"), "23");
    EXPECT_EQ(TextOf("ScreenShop/Panel/Stocks/Annihilations/Amount"), "23");
}

TEST_F(ScreenShopTest, RemovedAdsHideBothAdRemovalOffers) {
    StartOnMenu();
    InitializeStore();
    OpenShop();
    EXPECT_TRUE(Shown(std::string(kList) + "/NoAds"));
    Press(std::string(kList) + "/NoAds/Buy");
    sdk->CompletePurchase();
    Step();
    EXPECT_TRUE(Game::Options()->Purchased());
    // Both offers that contain ad removal go while the shop is still open; the starter pack has
    // none and stays.
    EXPECT_FALSE(Shown(std::string(kList) + "/NoAds"));
    EXPECT_FALSE(Shown(std::string(kList) + "/NoAdsAndPack"));
    EXPECT_TRUE(Shown(std::string(kList) + "/StarterPack"));
}

TEST_F(ScreenShopTest, TheRestoreButtonShowsOnIosOnly) {
    const struct {
        platform::RuntimePlatform platform;
        bool restore;
    } cases[] = {{platform::RuntimePlatform::Android, false}, {platform::RuntimePlatform::IPhonePlayer, true}};
    StartOnMenu();
    InitializeStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // The platform is switched while the shop is closed, and Back returns to the menu so that
        // the next case can open it again.
        platform::Application::SetPlatform(c.platform);
        OpenShop();
        EXPECT_EQ(Shown("ScreenShop/Panel/Restore"), c.restore);
        Back();
        EXPECT_TRUE(Shown("ScreenMenu"));
    }
}

TEST_F(ScreenShopTest, TheBackKeyWaitsForARunningPurchase) {
    StartOnMenu();
    InitializeStore();
    OpenShop();
    Press(std::string(kList) + "/StarterPack/Buy");
    // The purchase has no answer yet, so this Back must leave the shop open. The same key works
    // again after the answer and one frame.
    Back();
    EXPECT_TRUE(Shown("ScreenShop"));
    sdk->CompletePurchase();
    Step();
    Back();
    EXPECT_TRUE(Shown("ScreenMenu"));
}

}  // namespace
}  // namespace Sources
