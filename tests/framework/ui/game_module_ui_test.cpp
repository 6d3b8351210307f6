// The UI module with its screens and windows, driven frame by frame: back key, back targets,
// transitions and their input blocker, lookups by class and the safe area.

#include <gtest/gtest.h>

#include "framework/core/game_service_locator.h"
#include "framework/ui/game_ui_component.h"
#include "framework/ui/ui_back_button.h"
#include "platform/app/screen.h"
#include "platform/input/key_code.h"
#include "platform/ui/canvas_group.h"
#include "tests/framework/ui/framework_ui_fixture.h"

namespace {

using axe_test::ScreenA;
using axe_test::ScreenB;
using axe_test::ScreenC;
using axe_test::WindowOne;
using axe_test::WindowTwo;
using Quorvel::GameServiceLocator;
using Quorvel::UI::GameModuleUI;
using UiState = Quorvel::UI::Core::GameUiComponent::UiState;

class GameModuleUITest : public axe_test::FrameworkUiTest {
protected:
    // The press is seen in one frame, the release in the next.
    void Back() {
        host->PressKey(platform::KeyCode::Escape);
        StepFrames(2);
    }
};

TEST_F(GameModuleUITest, StartsWithOnlyTheStartScreenOnAndRegistersAsTheUiService) {
    auto* a = Add<ScreenA>("A");
    auto* b = Add<ScreenB>("B");
    auto* w = Add<WindowOne>("W");
    // The start screen must be set before StartUi, as the module's first frame is what shows it
    // and turns the rest off.
    module->StartScreen = platform::Ref<Quorvel::UI::ScreenBase>(a);
    StartUi();
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FALSE(w->gameObject()->activeSelf());
    // The cast matters: the interface part of an object can have another address than the object
    // itself.
    EXPECT_EQ(GameServiceLocator::UI().get(), static_cast<Quorvel::Modules::IGameUI*>(module));
    EXPECT_EQ(GameServiceLocator::UI()->GetActiveScreen().get(), static_cast<Quorvel::Modules::IScreen*>(a));
    EXPECT_EQ(GameServiceLocator::UI()->Get<WindowOne>().get(), w);
    EXPECT_EQ(GameServiceLocator::UI()->Show<WindowTwo>(), nullptr);  // none under the module
    EXPECT_EQ(GameServiceLocator::UI()->Hide<WindowTwo>(), nullptr);
}

TEST_F(GameModuleUITest, BackKeyClosesTheLaterOfTwoWindowsThenTheOtherThenGoesBackAScreen) {
    auto* a = Add<ScreenA>("A");
    auto* b = Add<ScreenB>("B");
    auto* one = Add<WindowOne>("One");
    auto* two = Add<WindowTwo>("Two");
    module->StartScreen = platform::Ref<Quorvel::UI::ScreenBase>(a);
    StartUi();
    // Leaves A for B, so that the last press of the back key has a screen to return to.
    b->Show();
    Settle();
    two->Show();  // opened first, but later in the hierarchy: it is the topmost
    one->Show();
    Settle();

    // The two frames of a press are shorter than the default hide clip, so the window is still
    // Hiding when checked.
    Back();
    EXPECT_EQ(two->State(), UiState::Hiding);
    EXPECT_EQ(one->State(), UiState::Shown);
    Back();  // the first is still on its way out: the press goes to the other window
    EXPECT_EQ(one->State(), UiState::Hiding);
    Settle();
    EXPECT_FALSE(one->gameObject()->activeSelf());
    EXPECT_FALSE(two->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());

    // With both windows closed the same key now reaches the screens, and B gives way to A.
    Back();
    Settle();
    EXPECT_EQ(module->GetActiveScreen().get(), static_cast<Quorvel::Modules::IScreen*>(a));
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(GameModuleUITest, TheBlockerIsOnWhileAScreenTransitionRunsAndTheBackKeyWaits) {
    auto* blocker = platform::GameObject::Create<platform::RectTransform>("Blocker");
    blocker->transform().SetParent(&canvas->gameObject()->transform(), false);
    // Starts switched off, so that IsBlocked reads false once the opening of A is over.
    blocker->SetActive(false);
    module->BlockObject = platform::Ref<platform::GameObject>(blocker);
    auto* a = Add<ScreenA>("A");
    auto* b = Add<ScreenB>("B");
    module->StartScreen = platform::Ref<Quorvel::UI::ScreenBase>(a);
    StartUi();
    Settle();
    ASSERT_FALSE(module->IsBlocked());

    // No frame runs before the next two checks: the block and the loss of input must take effect
    // inside the Show call, or a press in the same frame could still reach A.
    b->Show();
    EXPECT_TRUE(module->IsBlocked());
    EXPECT_FALSE(a->Canvas()->interactable);  // the screen being left takes no presses
    Back();  // ignored: the transition goes on to B
    Settle();
    EXPECT_EQ(module->GetActiveScreen().get(), static_cast<Quorvel::Modules::IScreen*>(b));
    EXPECT_EQ(b->State(), UiState::Shown);
    EXPECT_TRUE(b->Canvas()->interactable);
    EXPECT_FALSE(module->IsBlocked());

    // A block the game asked for outlasts the transitions.
    module->SetIsBlocked(true);
    // The end of this transition must not lift the block; only the explicit call with false does.
    a->Show();
    Settle();
    EXPECT_TRUE(module->IsBlocked());
    module->SetIsBlocked(false);
    EXPECT_FALSE(module->IsBlocked());
}

TEST_F(GameModuleUITest, WithoutABlockObjectBlockingChangesNothingAndReadsFalse) {
    // There is no block object here, so a request to block has nothing to switch on and is not
    // remembered in what IsBlocked reports.
    StartUi();
    module->SetIsBlocked(true);
    EXPECT_FALSE(module->IsBlocked());
}

TEST_F(GameModuleUITest, ShowingTheActiveScreenUnderSequenceHidesThenShowsIt) {
    auto* a = Add<ScreenA>("A");
    module->StartScreen = platform::Ref<Quorvel::UI::ScreenBase>(a);
    StartUi();
    Settle();
    // Take also empties the log, so the hooks of the first opening do not mix with those of the
    // second.
    calls.Take();
    a->Show();
    // Only the hide has begun within the call; OnShow waits until the hide clip has ended, as the
    // second list shows.
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"A.OnHide"}));
    Settle();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"A.Hidden", "A.OnShow", "A.Shown"}));
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(GameModuleUITest, SimultaneouslyRunsBothClipsAndProgrammaticallyLeavesTheActiveScreenAlone) {
    auto* a = Add<ScreenA>("A");
    auto* b = Add<ScreenB>("B");
    auto* c = Add<ScreenC>("C");
    module->StartScreen = platform::Ref<Quorvel::UI::ScreenBase>(a);
    // Set after the wiring and before the first frame; the tests that leave it alone get one clip
    // after the other.
    module->Transition = GameModuleUI::AnimationTransitionType::Simultaneously;
    StartUi();
    Settle();
    b->Show();
    EXPECT_EQ(a->State(), UiState::Hiding);
    EXPECT_EQ(b->State(), UiState::Showing);
    // B counts as the active screen from the start of the transition, while A is still on its way
    // out.
    EXPECT_EQ(module->GetActiveScreen().get(), static_cast<Quorvel::Modules::IScreen*>(b));
    Settle();

    module->Transition = GameModuleUI::AnimationTransitionType::Programmatically;
    // In this mode the module does not replace an active screen: B is still active, so the request
    // for C is dropped and not queued.
    c->Show();
    Settle();
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(module->GetActiveScreen().get(), static_cast<Quorvel::Modules::IScreen*>(b));
    // The caller makes room itself: hiding B is followed by clearing the active screen, and only
    // then is C shown.
    b->Hide();
    module->SetActiveScreen(nullptr);
    c->Show();
    Settle();
    EXPECT_EQ(module->GetActiveScreen().get(), static_cast<Quorvel::Modules::IScreen*>(c));
}

TEST_F(GameModuleUITest, BackTargets) {
    auto* a = Add<ScreenA>("A");
    auto* b = Add<ScreenB>("B");
    auto* c = Add<ScreenC>("C");
    module->StartScreen = platform::Ref<Quorvel::UI::ScreenBase>(a);
    StartUi();
    Settle();
    // Asks the module afresh on each call, since the active screen changes between the checks.
    auto active = [&] { return module->GetActiveScreen().get(); };
    auto screen = [](Quorvel::UI::ScreenBase* s) { return static_cast<Quorvel::Modules::IScreen*>(s); };

    // The start screen has nowhere to go back to.
    EXPECT_EQ(module->BackScreen(), nullptr);
    Settle();
    EXPECT_EQ(active(), screen(a));

    // A -> B -> back -> back: two screens without a fixed target go back and forth.
    b->Show();
    Settle();
    // BackScreen returns its target at once, while the transition itself still needs the Settle
    // that follows.
    EXPECT_EQ(module->BackScreen().get(), screen(a));
    Settle();
    EXPECT_EQ(active(), screen(a));
    // Going back is a switch like any other: it left B, so B is now the target from A.
    EXPECT_EQ(module->BackScreen().get(), screen(b));
    Settle();
    EXPECT_EQ(active(), screen(b));

    // A fixed target wins over the screen that was left.
    c->ScreenForBack = platform::Ref<Quorvel::UI::ScreenBase>(a);
    // C is opened from A's rival B, so without the fixed target the way back would lead to B;
    // arriving at A proves that the target was used.
    c->Show();
    Settle();
    EXPECT_EQ(module->BackScreen().get(), screen(a));
    Settle();
    EXPECT_EQ(active(), screen(a));
}

TEST_F(GameModuleUITest, TheBackButtonGoesBackWithoutClosingWindows) {
    auto* a = Add<ScreenA>("A");
    auto* b = Add<ScreenB>("B");
    auto* w = Add<WindowOne>("W");
    module->StartScreen = platform::Ref<Quorvel::UI::ScreenBase>(a);
    // The box is a child of B and covers the point (100, 100) clicked below, so it can be pressed
    // while B is on.
    auto* button = MakeBox("BackButton", b->gameObject(), 0, 0, 200, 200);
    button->AddComponent<Quorvel::UI::UIBackButton>();
    StartUi();
    b->Show();
    Settle();
    // An open window is what sets the button apart from the back key, which would close W first
    // and stay on B.
    w->Show();
    Settle();
    ClickAt({100, 100});
    Settle();
    EXPECT_EQ(module->GetActiveScreen().get(), static_cast<Quorvel::Modules::IScreen*>(a));
    EXPECT_TRUE(w->gameObject()->activeSelf());
}

TEST_F(GameModuleUITest, TheSafeAreaIsAppliedAtStartAndOnChangeButNotToComponentsThatIgnoreIt) {
    auto* a = Add<ScreenA>("A");
    auto* w = Add<WindowOne>("W");
    w->IgnoreSaveArea = true;
    module->StartScreen = platform::Ref<Quorvel::UI::ScreenBase>(a);
    // The area starts at 96 of 1920 and ends at 96 + 1728 = 1824, which gives the anchors 0.05 and
    // 0.95.
    host->SetSafeArea({0, 96, 1080, 1728});
    StartUi();
    StepFrames(3);  // at least one physics step
    auto* rt = static_cast<platform::RectTransform*>(a->transform());
    EXPECT_FLOAT_EQ(rt->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rt->anchorMax().y, 0.95f);

    rt->SetAnchors({0, 0}, {1, 1});  // the same area again is not applied again
    // The anchors put back by hand serve as a marker: a second application would move the lower
    // one to 0.05 again.
    StepFrames(3);
    EXPECT_FLOAT_EQ(rt->anchorMin().y, 0.0f);

    host->SetSafeArea({54, 0, 972, 1920});  // turned: the notch is now at the sides
    StepFrames(3);
    // Now the width is cut: 54 / 1080 = 0.05 and (54 + 972) / 1080 = 0.95.
    EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rt->anchorMax().x, 0.95f);
    auto* wrt = static_cast<platform::RectTransform*>(w->transform());
    // The window keeps the full anchors given by Add through both areas.
    EXPECT_EQ(wrt->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(wrt->anchorMax(), glm::vec2(1, 1));
}

}  // namespace
