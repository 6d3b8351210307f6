// The UI demonstration as the desktop program runs it (behind the framework's start-up, at the
// window's size), played through its buttons and the back key.

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/game.h"
#include "game/scene/game_content.h"
#include "game/scene/ui_demo.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/input/key_code.h"
#include "platform/io/player_prefs.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"

using namespace platform;

namespace {

// Starts the demo on a headless host of 540x960 and drives it with clicks at fixed window
// positions and with Escape, then finds screens and texts by object name. SetUp registers the
// content before the host starts, because the first scene is built from it, and then steps frames
// until the framework reports itself awake. The click and back helpers end in Settle, so the
// checks after them see a finished transition. The log capture runs beside this and lets a test
// demand a run without errors.
class UiDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistrations();
        ClearBeforeFirstScene();
        Sources::RegisterGameContent();
        Sources::RegisterUiDemo("Game");
        HeadlessHost::Options options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        host = std::make_unique<HeadlessHost>(options);
        Application::SetSystemLanguage(SystemLanguage::English);
        host->Start();
        // The limit of 120 frames makes a start-up that does not finish fail at the first check
        // instead of hanging the test.
        for (int i = 0; i < 120 && !Quorvel::Game::State().Awakened; ++i) host->Step();
        Settle();
    }
    void TearDown() override {
        // The host goes first, so the static state below is reset with no running scene on top of
        // it.
        host.reset();
        Application::ResetForTests();
        Resources::ResetForTests();
        SceneManager::ClearRegistrations();
        ClearBeforeFirstScene();
    }
    void Settle() { host->AdvanceSeconds(0.6f); }
    void ClickAt(glm::vec2 p) {
        host->Click(p);
        host->StepFrames(2);
        Settle();
    }
    void Back() {
        host->PressKey(KeyCode::Escape);
        host->StepFrames(2);
        Settle();
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    // The screen must be showing and must have a Title child with a Text: the lookups are chained
    // without null checks, so tests assert Shown first where that is in doubt.
    static std::string TitleOf(const char* screen) {
        return GameObject::Find(screen)->transform().Find("Title")->gameObject()->GetComponent<Text>()->text;
    }

    LogCapture log;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(UiDemoTest, TwoScreensAndAWindowSwitchThroughButtonsAndTheBackKey) {
    ASSERT_TRUE(Shown("ScreenFirst"));
    EXPECT_FALSE(Shown("ScreenSecond"));
    EXPECT_EQ(TitleOf("ScreenFirst"), "First screen");

    ClickAt({270, 580});  // "Next screen"
    EXPECT_FALSE(Shown("ScreenFirst"));
    ASSERT_TRUE(Shown("ScreenSecond"));

    ClickAt({270, 480});  // "Open window"
    EXPECT_TRUE(Shown("Window"));
    Back();  // closes the window first
    EXPECT_FALSE(Shown("Window"));
    EXPECT_TRUE(Shown("ScreenSecond"));
    Back();
    EXPECT_TRUE(Shown("ScreenFirst"));

    ClickAt({270, 580});
    ClickAt({270, 580});  // the back button of the second screen sits where "Next" was
    EXPECT_TRUE(Shown("ScreenFirst"));
    // The message after the check is evaluated when the check fails, and the list then holds at
    // least one line, so front() is valid.
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty()) << log.Lines(LogChannel::Error).front();
}

TEST_F(UiDemoTest, TheLanguageButtonSwitchesEveryTextAndTheChoiceIsStored) {
    ClickAt({270, 380});  // "Language"
    EXPECT_EQ(TitleOf("ScreenFirst"), "Erster Bildschirm");
    // The stored value is the language's key, while the button shows the language's own name for
    // itself.
    EXPECT_EQ(PlayerPrefs::GetString("application_localization_language", ""), "german");
    EXPECT_EQ(GameObject::Find("LanguageName")->GetComponent<Text>()->text, "Deutsch");
}

}  // namespace
