// The drawn test network through the ads module: what the immediate-mode GUI shows, its
// buttons answering the module, and the banner stepping aside for a full-screen ad.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ads/networks/ads_network_dummy.h"
#include "platform/render/gui.h"
#include "tests/framework/ads/ads_fixture.h"

namespace Quorvel::Ads::Networks {
namespace {

// Runs the module with the drawn network alone and plays the user's part: it finds text in the
// GUI's draw list and clicks the middle of it.
class AdsNetworkDummyTest : public axe_test::AdsTest {
protected:
    void StartDrawn() {
        dir.Write("Resources/AdsNetworkDummy.json", R"({"type": "Quorvel.Ads.Networks.AdsNetworkDummy"})");
        WriteAds(R"("IgnorePrivacyDataConsent": true, "Networks": ["AdsNetworkDummy"])");
        Start();
    }
    // A missing network or one of another type throws here, which ends the test instead of using a
    // bad reference.
    AdsNetworkDummy& Drawn() { return dynamic_cast<AdsNetworkDummy&>(*module->Networks().at(0)); }

    /// The text drawn this frame with that content, or null.
    static const platform::UiItem* Drawn(std::string_view text) {
        // The result points into the current draw list, so look the text up again after stepping
        // frames rather than keeping the pointer.
        for (const auto& layer : platform::Gui::drawList().layers)
            for (const auto& item : layer.items)
                if (item.kind == platform::UiItem::Kind::Text && item.text == text) return &item;
        return nullptr;
    }
    /// A press and release on the drawn button with that label.
    void Press(std::string_view label) {
        const platform::UiItem* item = Drawn(label);
        ASSERT_NE(item, nullptr) << label << " is not drawn";
        const glm::vec2 at{item->rect.x + item->rect.width / 2, item->rect.y + item->rect.height / 2};
        host->MouseDown(at);
        // A frame runs between press and release so that the GUI meets them as separate input
        // states.
        Step();
        host->MouseUp(at);
        Step();
    }
    std::size_t LineIndex(std::string_view fragment) const {
        const auto lines = log->Lines(platform::LogChannel::Info);
        auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
        // A missing line gives the index past the last one, so EXPECT_LT fails when its left-hand
        // line was never logged.
        return std::size_t(it - lines.begin());
    }
};

TEST_F(AdsNetworkDummyTest, TheRewardedTestAdAnswersThroughItsButtons) {
    struct Case {
        const char* button;
        bool watched;
        const char* verdict;
    };
    // Both buttons must run the same course; only the answer and the verdict line differ.
    for (const Case c : {Case{"Get Award", true, "#Ads: Rewarded complete"}, Case{"Cancel", false, "#Ads: Rewarded canceled"}}) {
        SCOPED_TRACE(c.button);
        StartDrawn();
        log->Clear();
        std::vector<bool> answers;
        module->ShowRewarded([&](bool success, int) { answers.push_back(success); });
        Run(0.6f);
        ASSERT_NE(Drawn("Rewarded Video"), nullptr);
        const platform::UiItem *award = Drawn("Get Award"), *cancel = Drawn("Cancel");
        ASSERT_TRUE(award && cancel);
        // Here y grows upwards, so the larger y is the higher button; the next check keeps its top
        // edge under 960 of 1920.
        EXPECT_GT(award->rect.y, cancel->rect.y) << "the award button sits above the cancel button";
        EXPECT_LT(award->rect.y + award->rect.height, 1920 * 0.5f) << "both in the lower half of the screen";
        EXPECT_TRUE(answers.empty());

        Press(c.button);
        Run(0.1f);
        // The answer is due within 0.1 seconds of the click; the ad's disappearance is checked
        // only after a further 1.5.
        EXPECT_EQ(answers, std::vector<bool>{c.watched});
        Run(1.5f);
        EXPECT_EQ(Drawn("Rewarded Video"), nullptr);
        EXPECT_LT(LineIndex(c.verdict), LineIndex("#Ads: Rewarded closed"));
        // SUCCESS is expected after a cancel too: it marks the end of the process, not a watched
        // video.
        EXPECT_LT(LineIndex("#Ads: Rewarded closed"), LineIndex("#Ads: Rewarded process SUCCESS"));
        // Counted again after closing, since the close must not answer a second time.
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_TRUE(module->IsRewardedReady()) << "the test unit is ready again";
        Stop();
    }
}

TEST_F(AdsNetworkDummyTest, TheBannerStepsAsideForAFullScreenAdAndComesBack) {
    StartDrawn();
    module->ShowBanner();
    Run(0.5f);
    // The slogan is one of several in kBanners, so the test asks which one is shown rather than
    // expecting a fixed text.
    const std::string slogan = Drawn().BannerContent();
    ASSERT_NE(Drawn(slogan), nullptr);
    EXPECT_NE(std::find(AdsNetworkDummy::kBanners.begin(), AdsNetworkDummy::kBanners.end(), slogan), AdsNetworkDummy::kBanners.end());
    const platform::Rect strip = Drawn(slogan)->rect;
    EXPECT_NEAR(strip.y, 0.0f, 0.01f) << "at the bottom edge";
    // The strip takes 11% of the screen height, 211.2 of 1920.
    EXPECT_NEAR(strip.height, 0.11f * 1920, 0.01f);

    module->ShowInterstitial();
    Run(0.6f);
    ASSERT_NE(Drawn("Interstitial"), nullptr);
    EXPECT_EQ(Drawn(slogan), nullptr) << "no banner over the full-screen ad";
    Press("Close");
    Run(1.0f);
    EXPECT_EQ(Drawn("Interstitial"), nullptr);
    EXPECT_NE(Drawn(slogan), nullptr) << "the banner is back";
    EXPECT_TRUE(module->IsBannerShown());

    module->ShowBanner(Modules::BannerPosition::Top);
    Run(1.0f);
    // The content is asked for again because the new show need not carry the earlier slogan.
    const platform::UiItem* top = Drawn(Drawn().BannerContent());
    ASSERT_NE(top, nullptr);
    // With y upwards, the strip's top edge is y plus height, which must meet the screen height.
    EXPECT_NEAR(top->rect.y + top->rect.height, 1920.0f, 0.01f) << "moved to the top edge";
    Stop();
}

}  // namespace
}  // namespace Quorvel::Ads::Networks
