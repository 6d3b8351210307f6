#pragma once
// The real game on the headless host, started on its menu, with a store the test answers by
// hand; the test finds the interface's elements by path and presses them with the mouse.

#include <memory>
#include <string>

#include "platform/sdk/scripted_purchasing.h"
#include "tests/game/support/round_fixture.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace axe_test {

class ScreensTest : public RoundTest {
protected:
    ScreensTest();
    void SetUp() override;
    void TearDown() override;

    /// Starts the game scene and steps until the menu has shown.
    void StartOnMenu();
    /// Lets the store answer its initialisation.
    void InitializeStore();

    /// The active element at "Root/Child/..." (the root found by name), or null.
    static platform::GameObject* Find(const std::string& path);
    /// The text of the Text at `path`; fails the test when there is none.
    static std::string TextOf(const std::string& path);
    static bool Shown(const std::string& name);
    /// Interactable and shown.
    static bool Pressable(const std::string& path);
    /// A mouse click on the middle of the element and one frame.
    void Click(const std::string& path);
    /// Click, then the clips run out.
    void Press(const std::string& path);
    void Back();
    void Settle() { StepSeconds(0.6f); }

    std::shared_ptr<platform::sdk::ScriptedPurchasing> sdk;
};

}  // namespace axe_test
