// The title screen through the mouse and the back key.

#include <gtest/gtest.h>

#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/app/application.h"
#include "platform/input/key_code.h"
#include "tests/game/support/screens_fixture.h"

namespace Sources {
namespace {

class ScreenMenuTest : public axe_test::ScreensTest {};

// Walks one session from the title screen into each of three destinations and back, so every leg
// starts from the menu the previous leg returned to.
TEST_F(ScreenMenuTest, ShowsTheBestScoreAndLeadsToEachScreenAndBack) {
    StartOnMenu();
    EXPECT_EQ(TextOf("ScreenMenu/BestScore/Text"), "Best score: 0");
    EXPECT_FALSE(Shown("ScreenMenu/Privacy")) << "no privacy address is configured: no dead button";
    // No frame is stepped here between the setter and the reading of the label.
    Game::Session()->SetBestScore(42);
    EXPECT_EQ(TextOf("ScreenMenu/BestScore/Text"), "Best score: 42");

    Press("ScreenMenu/Play");
    EXPECT_TRUE(Shown("ScreenRecharge"));
    EXPECT_FALSE(Shown("ScreenMenu"));
    Back();
    EXPECT_TRUE(Shown("ScreenMenu"));

    Press("ScreenMenu/Shop");
    EXPECT_TRUE(Shown("ScreenShop"));
    Press("ScreenShop/Panel/Back");
    EXPECT_TRUE(Shown("ScreenMenu"));

    Press("ScreenMenu/Settings");
    EXPECT_TRUE(Shown("WindowSettings"));
    Back();  // closes the window, the menu stays
    EXPECT_FALSE(Shown("WindowSettings"));
    EXPECT_TRUE(Shown("ScreenMenu"));
    // Back closed the settings window and went no further: the same key on the bare menu asks to
    // quit, as the back key test below shows.
    EXPECT_FALSE(platform::Application::QuitRequested());
}

// The score stays at 25 throughout, so the new text can come only from the language change and not
// from a score update.
TEST_F(ScreenMenuTest, ALanguageSwitchOverTheMenuRelabelsItAtOnce) {
    StartOnMenu();
    Game::Session()->SetBestScore(25);
    ASSERT_EQ(TextOf("ScreenMenu/BestScore/Text"), "Best score: 25");
    Press("ScreenMenu/Settings");
    Press("WindowSettings/Panel/Language/Next");
    EXPECT_EQ(TextOf("ScreenMenu/BestScore/Text"), "Bestleistung: 25") << "while the window is still open";
    Back();
    EXPECT_EQ(TextOf("ScreenMenu/BestScore/Text"), "Bestleistung: 25");
}

TEST_F(ScreenMenuTest, TheBackKeyAndQuitLeaveTheProgram) {
    StartOnMenu();
    // The key is pressed on the host and the request is read after one stepped frame.
    host->PressKey(platform::KeyCode::Escape);
    Step();
    EXPECT_TRUE(platform::Application::QuitRequested());
}

TEST_F(ScreenMenuTest, QuitButtonLeavesTheProgram) {
    StartOnMenu();
    Press("ScreenMenu/Quit");
    EXPECT_TRUE(platform::Application::QuitRequested());
}

}  // namespace
}  // namespace Sources
