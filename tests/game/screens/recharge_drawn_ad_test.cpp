// The recharge screen's video button with the real ads module and the drawn test network, as
// the desktop program runs it: the drawn ad's "Get Award" grants the stock, its "Cancel" nothing.

#include <gtest/gtest.h>

#include <string>

#include "framework/ads/data_ads.h"
#include "framework/ui/i_game_ui.h"
#include "game/config/game_config.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "tests/game/support/screens_fixture.h"

namespace Sources {
namespace {

class RechargeDrawnAdTest : public axe_test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{"AdsNetworkDummy"});
    }
    // A click on the drawn ad's button at GUI pixels (y down) on the 540x960 screen.
    void ClickGui(float x, float yDown) {
        const glm::vec2 at{x, 960 - yDown};
        host->MouseDown(at);
        Step();
        host->MouseUp(at);
        Step();
    }
    static constexpr const char* kVideo = "ScreenRecharge/Panel/BarricadeOffers/Video";
};

TEST_F(RechargeDrawnAdTest, GetAwardGrantsTheStockAndCancelGrantsNothing) {
    StartOnMenu();
    Press("ScreenMenu/Play");
    ASSERT_TRUE(Shown("ScreenRecharge"));
    auto session = Game::Session();
    const int perVideo = Game::Config()->AmountBarricadeForADS;
    struct Case {
        const char* button;
        float y;  // the drawn ad's buttons, in GUI pixels: "Get Award" above "Cancel"
        int gained;
    };
    for (const Case& c : {Case{"Get Award", 575, perVideo}, Case{"Cancel", 683, 0}}) {
        SCOPED_TRACE(c.button);
        for (int i = 0; i < 600 && !Pressable(kVideo); ++i) Step();
        ASSERT_TRUE(Pressable(kVideo)) << "the drawn network's video never became ready";
        const int before = session->AmountBarricade();
        Press(kVideo);
        EXPECT_TRUE(Game::UI()->IsBlocked());
        ClickGui(270, c.y);
        StepSeconds(1.0f);
        EXPECT_FALSE(Game::UI()->IsBlocked());
        EXPECT_EQ(session->AmountBarricade() - before, c.gained);
        EXPECT_EQ(TextOf("ScreenRecharge/Panel/Stocks/Barricades/Amount"), std::to_string(session->AmountBarricade()));
    }
}

}  // namespace
}  // namespace Sources
