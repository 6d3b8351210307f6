// The desktop's simulated video-ads service: delayed readiness, the video overlay with its
// countdown and skip button, the sound paused and the interface shielded underneath.

#include "platform/sdk/desktop_video_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/render/gui.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

namespace platform::sdk {
namespace {

class DesktopVideoAdsTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        service = std::make_unique<DesktopVideoAds>();
        options = std::make_shared<ShowOptions>();
        // The results go into a list, so a callback that fires twice or too early shows up in the
        // comparison.
        options->resultCallback = [this](ShowResult r) { results.push_back(r); };
    }
    void TearDown() override {
        // The service is released before the base fixture takes down the engine it was working
        // with.
        service.reset();
        HeadlessTest::TearDown();
    }
    void Run(float seconds) { host->AdvanceSeconds(seconds, kFrame); }
    // Finds the first drawn text that begins with the prefix, since rfind from position 0 can
    // match only there. The result points into the current draw list, so read it before stepping
    // on.
    static const UiItem* Drawn(std::string_view prefix) {
        for (const auto& layer : Gui::drawList().layers)
            for (const auto& item : layer.items)
                if (item.kind == UiItem::Kind::Text && item.text.rfind(prefix, 0) == 0) return &item;
        return nullptr;
    }

    std::unique_ptr<DesktopVideoAds> service;
    std::shared_ptr<ShowOptions> options;
    std::vector<ShowResult> results;
};

TEST_F(DesktopVideoAdsTest, PlacementsBecomeReadyAfterTheDelayAndAgainAfterEachShow) {
    service->Initialize("game");
    EXPECT_FALSE(service->IsReady("video"));
    Run(service->readyDelay - 0.2f);
    EXPECT_FALSE(service->IsReady("video"));
    // Brings the total to 0.1 s past the delay, after the check 0.2 s short of it.
    Run(0.3f);
    EXPECT_TRUE(service->IsReady("video"));
    EXPECT_TRUE(service->IsReady("rewardedVideo"));

    service->Show("video", options);
    // A running video makes every placement unready, not just its own. When it ends, only the
    // placement that was shown has to load again.
    EXPECT_FALSE(service->IsReady("rewardedVideo")) << "one video at a time";
    Run(service->videoSeconds + 0.1f);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(service->IsReady("video")) << "the next one is loading";
    EXPECT_TRUE(service->IsReady("rewardedVideo"));
    Run(service->reloadDelay + 0.1f);
    EXPECT_TRUE(service->IsReady("video"));
}

TEST_F(DesktopVideoAdsTest, TheVideoCountsDownOffersSkipLaterAndHoldsSoundAndInterfaceMeanwhile) {
    service->Initialize("game");
    Run(service->readyDelay + 0.1f);
    // Checked first, so that the unpaused sound at the end means a restored state and not one that
    // was never changed.
    ASSERT_FALSE(AudioListener::pause());
    service->Show("rewardedVideo", options);
    Step();
    ASSERT_NE(Drawn("Video ad"), nullptr);
    EXPECT_NE(Drawn("Ends in 12"), nullptr);
    EXPECT_NE(Drawn("Skip in"), nullptr);
    EXPECT_TRUE(AudioListener::pause());
    // The test builds no interface besides the event system, so whatever is hit here belongs to
    // the overlay.
    const auto hits = EventSystem::RaycastAll({540, 960});
    ASSERT_FALSE(hits.empty()) << "the game's interface is shielded";

    // Skip before skippableAfter has passed is ignored: it neither ends the video nor reports a
    // result.
    service->Skip();  // too early: no button yet
    EXPECT_TRUE(results.empty());
    Run(service->skippableAfter);
    const UiItem* skip = Drawn("Skip");
    ASSERT_NE(skip, nullptr);
    // "Skip" is also a prefix of "Skip in", so this makes sure that the text found is the button
    // and not the countdown.
    ASSERT_EQ(Drawn("Skip in"), nullptr);
    // The centre of the label, worked out before the next Step redraws the interface. Press and
    // release then get a frame each to count as a click.
    const glm::vec2 at{skip->rect.x + skip->rect.width / 2, skip->rect.y + skip->rect.height / 2};
    host->MouseDown(at);
    Step();
    host->MouseUp(at);
    Step();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(AudioListener::pause()) << "sound as it was before";
    // One more frame lets the overlay leave the draw list and stop catching raycasts.
    Step();
    EXPECT_EQ(Drawn("Video ad"), nullptr);
    EXPECT_TRUE(EventSystem::RaycastAll({540, 960}).empty());
}

TEST_F(DesktopVideoAdsTest, AShowThatCannotStartFailsAtTheNextFrame) {
    axe_test::ExpectWarning("is not ready; the show fails");
    // Without Initialize no placement can be ready. Show only notes the failure, and the callback
    // brings it during the next Step.
    service->Show("video", options);  // before Initialize
    EXPECT_TRUE(results.empty()) << "never from inside Show";
    Step();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(Drawn("Video ad"), nullptr);
}

}  // namespace
}  // namespace platform::sdk
