// The ads consent window on the game's assets: shown on first start over a UI canvas, answered
// by its buttons, remembered across runs, in the player's language.

#include "framework/ads/common/window_ads_consent.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "framework/ads/game_module_ads.h"
#include "framework/core/game.h"
#include "framework/services/data_options.h"
#include "framework/ui/game_module_ui.h"
#include "game/scene/ads_consent_content.h"
#include "game/scene/game_content.h"
#include "platform/app/application.h"
#include "platform/host/headless_host.h"
#include "platform/io/resources.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"

namespace Sources {
namespace {

using namespace platform;
using Quorvel::PrivacyDataConsent;

// The game's UI canvas as far as the consent window needs it.
void BuildConsentScene() {
    // Builds the smallest scene the window can run in: a camera, an event system to route clicks,
    // and a canvas with the UI module on it. The consent window is built under that canvas, and
    // the blocker is handed to the module as its BlockObject.
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create<RectTransform>("UI");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    auto* ui = canvas->AddComponent<Quorvel::UI::GameModuleUI>();
    BuildAdsConsentWindow(&canvas->transform());
    GameObject* blocker = GameObject::Create<RectTransform>("Blocker");
    blocker->transform().SetParent(&canvas->transform(), false);
    blocker->AddComponent<Image>()->color = glm::vec4(0);
    // Starts inactive; an active image across the canvas could take the clicks meant for the
    // window's buttons, even at zero alpha.
    blocker->SetActive(false);
    ui->BlockObject = Ref<GameObject>(blocker);
}

// Runs the window on a headless host. Start can be called several times in one test, and since
// dataDir stays the same, a second Start acts as the same player's next run.
class WindowAdsConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistrations();
        ClearBeforeFirstScene();
        RegisterGameContent();
        // Comes after the game's own registration, so the scene named "Game" is the small one
        // above.
        SceneManager::Register("Game", &BuildConsentScene);
    }
    void TearDown() override {
        // The host goes first, while the static application, resource and scene state it runs on
        // is still there.
        host.reset();
        Application::ResetForTests();
        Resources::ResetForTests();
        SceneManager::ClearRegistrations();
        ClearBeforeFirstScene();
    }
    void Start(SystemLanguage language) {
        // The previous host is gone before a new one is made, so two never run side by side.
        host.reset();
        HeadlessHost::Options options;
        options.dataDir = dataDir.path();
        options.screenWidth = 540;
        options.screenHeight = 960;
        host = std::make_unique<HeadlessHost>(options);
        host->Start();
        Application::SetSystemLanguage(language);  // after the engine's reset, before the texts load
        // Waits for the framework to awaken; the cap of 120 frames turns a start that hangs into a
        // failed assertion.
        for (int i = 0; i < 120 && !Quorvel::Game::State().Awakened; ++i) host->Step();
        ASSERT_TRUE(Quorvel::Game::State().Awakened);
        // Gives the window time to appear, and on a later run time to show that it stays away.
        host->AdvanceSeconds(0.6f);
    }
    // Looks the window up afresh each time, so a null result is how the tests see that it is not
    // showing. TextOf and Press dereference it unchecked and need the window open.
    static GameObject* Window() { return GameObject::Find("WindowAdsConsent"); }
    static std::string TextOf(const char* control) {
        Transform* panel = Window()->transform().Find("Panel");
        GameObject* go = panel->Find(control)->gameObject();
        auto* text = go->GetComponent<Text>();
        // TitleText carries its Text itself, while a button has it on a child label. Passing true
        // includes inactive children in the search.
        if (!text) text = go->GetComponentInChildren<Text>(true);
        return text->text;
    }
    void Press(const char* control) {
        auto* rt = static_cast<RectTransform*>(Window()->transform().Find("Panel")->Find(control));
        std::array<glm::vec3, 4> corners;
        rt->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (100, 200) and
        // (300, 260) give (200, 230). The click goes through the host's input, so a covered button
        // would fail the test.
        host->Click(glm::vec2(corners[0] + corners[2]) * 0.5f);
        host->StepFrames(2);
        // Lets the window finish hiding before the caller looks for it.
        host->AdvanceSeconds(0.6f);
    }
    static std::shared_ptr<Quorvel::Ads::GameModuleAds> Ads() {
        return std::dynamic_pointer_cast<Quorvel::Ads::GameModuleAds>(Quorvel::Game::Ads());
    }

    LogCapture log;
    // Declared before host and so destroyed after it, which keeps the folder in place while the
    // host shuts down.
    axetest::TempDir dataDir;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(WindowAdsConsentTest, AskedOnFirstStartAnsweredByItsButtonsAndNotAskedAgain) {
    struct Case {
        SystemLanguage language;
        const char* button;
        PrivacyDataConsent answer;
        const char* title;
        const char* accept;
    };
    const Case cases[] = {
        {SystemLanguage::English, "DeniedButton", PrivacyDataConsent::Denied, "Personalize Your Ad Experience", "AGREE"},
        {SystemLanguage::German, "AcceptButton", PrivacyDataConsent::Granted, "Personalisiere dein Werbeerlebnis", "ZUSTIMMEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The running host must be gone before its data folder is wiped, or it could write the old
        // answer back.
        host.reset();
        std::filesystem::remove_all(dataDir.path());  // a new player
        Start(c.language);
        ASSERT_NE(Window(), nullptr) << "shown on first start";
        EXPECT_EQ(TextOf("TitleText"), c.title);
        EXPECT_EQ(TextOf("AcceptButton"), c.accept);
        EXPECT_FALSE(Ads()->Initialized()) << "no ads before the answer";

        Press(c.button);
        EXPECT_EQ(Window(), nullptr) << "hidden once answered";
        EXPECT_EQ(Quorvel::Game::Options()->PrivacyDataConsent(), c.answer);
        ASSERT_TRUE(Ads()->Initialized()) << "the answer lets the networks start, with or without consent";
        EXPECT_TRUE(Ads()->IsRewardedReady());

        // Ends the run the way a player would, with a frame for the quit to take effect. The next
        // Start reads the same folder, so the answer it finds was saved and not merely remembered
        // in memory.
        host->Quit();
        host->Step();
        Start(c.language);
        EXPECT_EQ(Window(), nullptr) << "asked once";
        EXPECT_EQ(Quorvel::Game::Options()->PrivacyDataConsent(), c.answer);
        // Initialized without a button press: the stored answer is enough, and a stored refusal
        // counts as well.
        EXPECT_TRUE(Ads()->Initialized());
    }
}

}  // namespace
}  // namespace Sources
