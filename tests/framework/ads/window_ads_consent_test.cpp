// The consent window against layouts that lack parts: what it fills, what it logs, which
// answers still work.

#include "framework/ads/common/window_ads_consent.h"

#include <gtest/gtest.h>

#include "framework/core/game.h"
#include "framework/services/data_options.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/framework/ads/ads_fixture.h"
#include "tests/support/log_expectations.h"

namespace Quorvel::Ads::Common {
namespace {

using platform::GameObject;

// Builds the window by hand on a bare object, so each test decides which labels and buttons exist.
// MakeWindow creates it with its named controls and Control reaches one of them by name. A test
// then adds text or button components, or destroys a control, before it fills the window or
// presses a button. OpenConsent makes SetContent public so that a test can fill the window at a
// moment of its choosing.
class OpenConsent : public WindowAdsConsent {
public:
    using WindowAdsConsent::SetContent;
};

class WindowAdsConsentLayoutTest : public axe_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Only the fields after the asset's type are given. The asset must be on disk before
        // Start, which brings the framework up over it.
        WriteAds(R"("Networks": [])");
        Start();
    }
    // A bare window: no UI module above it, so no clips either.
    OpenConsent* MakeWindow() {
        // Declared before the component exists, because a warning that was not announced fails the
        // test.
        axe_test::ExpectWarning("has no UI module above it");
        GameObject* go = GameObject::Create<platform::RectTransform>("WindowAdsConsent");
        auto* window = go->AddComponent<OpenConsent>();
        // Creates the named children that Control looks up, so it has to come before any call to
        // Control.
        window->GenerateControls();
        return window;
    }
    // The result of Find is used without a check, so the name must belong to a control that still
    // exists.
    static GameObject* Control(WindowAdsConsent* w, const char* name) { return w->gameObject()->transform().Find(name)->gameObject(); }
};

TEST_F(WindowAdsConsentLayoutTest, SetContentFillsWhatItFindsAndNamesWhatItCannot) {
    OpenConsent* window = MakeWindow();
    for (const char* name : {"TitleText", "AgreeText"}) Control(window, name)->AddComponent<platform::Text>();
    for (const char* name : {"AcceptButton", "DeniedButton"}) {
        GameObject* label = GameObject::Create<platform::RectTransform>("text");
        label->transform().SetParent(&Control(window, name)->transform(), false);
        label->AddComponent<platform::Text>();
    }
    axe_test::ExpectError("Text dont set: Our game shows");  // "MainText" has no text element
    window->SetContent(WindowAdsConsent::English);
    EXPECT_EQ(Control(window, "TitleText")->GetComponent<platform::Text>()->text, "Personalize Your Ad Experience");
    EXPECT_EQ(Control(window, "DeniedButton")->GetComponentInChildren<platform::Text>(true)->text, "DISAGREE");

    platform::Destroy(Control(window, "AgreeText"));
    // A frame passes so that the label is really gone before the window is filled again.
    Step();
    axe_test::ExpectError("Not found object for text: By agreeing");
    window->SetContent(WindowAdsConsent::English);
}

TEST_F(WindowAdsConsentLayoutTest, WithoutADisagreeButtonAgreeingStillWorks) {
    OpenConsent* window = MakeWindow();
    platform::Destroy(Control(window, "DeniedButton"));
    // Added before the first frame, because the window connects its buttons when it starts; a
    // button added later would miss that.
    auto* accept = Control(window, "AcceptButton")->AddComponent<platform::Button>();
    Step();  // the window starts: buttons connected, the missing one skipped without a word
    accept->onClick.Invoke();
    Step();
    EXPECT_EQ(Game::Options()->PrivacyDataConsent(), PrivacyDataConsent::Granted);
}

}  // namespace
}  // namespace Quorvel::Ads::Common
