/*
 * Feeds mouse and touch input to a headless host and checks which UI element hears about it. Tests
 * lay out canvases and boxes, put input in with ClickAt or single down, move and up calls, and
 * step a frame so that the event system handles it. Results come back through a click counter on a
 * real Button and through recorders that log event names into one shared list, which Take hands
 * over. Together they pin down hit order, the choice between click and drag, separate pointers,
 * and how disabled or failing handlers behave.
 */
#include "platform/ui/event_system.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/log_expectations.h"

using namespace platform;
using Calls = std::vector<std::string>;

// The button members stay null until MakeButtonScene runs. Tests that build a layout of their own
// keep a local canvas, which is a different one from the member.
class EventSystemTest : public axe_test::UiTest {
protected:
    // A canvas with a button at (100,100)-(300,200) that counts its clicks.
    void MakeButtonScene() {
        canvas = MakeCanvas("Canvas");
        buttonObject = MakeBox("Button", canvas, 100, 100, 200, 100);
        button = buttonObject->AddComponent<Button>();
        // The listener counts into the fixture, so clicks carries on across scenes built in one
        // test unless it is reset.
        button->onClick.AddListener([this] { ++clicks; });
    }
    Canvas* canvas = nullptr;
    GameObject* buttonObject = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, ClickOnAButtonOrItsLabelCallsOnClickOnce) {
    MakeButtonScene();
    // Placed relative to the button, so it covers (110,110)-(160,130) on the screen. The first
    // click at (150,150) misses it and hits the button directly; (115,115) lands on it.
    GameObject* label = MakeBox("Label", buttonObject, 10, 10, 50, 20);
    label->AddComponent<Text>()->text = "PLAY";  // an element with no handler: the button above takes it
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 1);
    ClickAt({115, 115});  // on the label
    EXPECT_EQ(clicks, 2);
    ClickAt({350, 150});  // beside it
    EXPECT_EQ(clicks, 2);
    // Idle frames after the release must not deliver the click again.
    StepFrames(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedElementDoesNotClick) {
    MakeButtonScene();
    host->MouseDown({150, 150});
    Step();
    // About 5 px from the press, so this is still a possible click and not a drag; it is the place
    // of the release that rules the click out.
    host->MouseMove({155, 152});  // a small wobble, under the drag threshold
    Step();
    host->MouseUp({500, 500});
    Step();
    EXPECT_EQ(clicks, 0);
    host->MouseDown({500, 500});
    Step();
    host->MouseUp({150, 150});  // pressed elsewhere, released on it
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, WhatLiesOverTheButtonDecidesWhetherItIsReached) {
    // setup alters a full-screen cover that starts out above the button, and clicked says whether
    // the button should then be reached.
    struct Case {
        const char* name;
        std::function<void(GameObject* cover)> setup;
        bool clicked;
    };
    // The cover has no handlers, so what stops the pointer is being the topmost hit, not handling
    // the event. Canvas order outranks creation order: 5 lies over the button's canvas and -1
    // under it, although both are made later.
    const Case cases[] = {
        {"a later sibling on top stops it", [](GameObject*) {}, false},
        {"a cover that is not a raycast target lets it through",
         [](GameObject* cover) { cover->GetComponent<Image>()->raycastTarget = false; }, true},
        {"a cover under a group that does not block raycasts lets it through",
         [](GameObject* cover) { cover->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"an inactive cover lets it through", [](GameObject* cover) { cover->SetActive(false); }, true},
        {"a disabled cover image lets it through",
         [](GameObject* cover) { cover->GetComponent<Image>()->SetEnabled(false); }, true},
        {"an invisible cover (alpha 0) still stops it",
         [](GameObject* cover) { cover->AddComponent<CanvasGroup>()->alpha = 0; }, false},
        {"a cover on a higher-order canvas stops it",
         [](GameObject* cover) { cover->transform().SetParent(MakeCanvas("Top", 5)->transform(), false); }, false},
        {"a cover on a lower-order canvas does not, though made later",
         [](GameObject* cover) { cover->transform().SetParent(MakeCanvas("Below", -1)->transform(), false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own start, event system and button scene, and the counter goes back
        // to zero, so the expected value is 0 or 1 and not a running total.
        host->Start();
        clicks = 0;
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        MakeButtonScene();
        GameObject* cover = MakeBox("Cover", canvas, 0, 0, 1080, 1920);  // full-screen, no handlers
        c.setup(cover);
        ClickAt({150, 150});
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    }
}

TEST_F(EventSystemTest, NonInteractableButtonsIgnoreClicksButStillStopThePointer) {
    MakeButtonScene();
    auto* below = Record(MakeBox("Below", canvas, 0, 0, 1080, 1920), "below");
    // Made after the button, so it would lie on top and take the clicks itself; moving it to the
    // front of the sibling list puts it behind.
    below->transform()->SetAsFirstSibling();

    button->SetInteractable(false);
    ClickAt({150, 150});
    // The button's own flag is restored before the group's is cleared, so each of the two clicks
    // is refused for one reason alone. The group sits on the canvas object and acts on the button
    // below it in the hierarchy.
    button->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(calls.Take().empty());  // the element below never heard of it

    group->interactable = true;
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndStaysWithItsElement) {
    Canvas* c = MakeCanvas("Canvas");
    auto* pad = Record(MakeBox("Pad", c, 0, 0, 500, 500), "pad");
    // Set explicitly so that the 6 px and 12 px distances below fall on either side of it,
    // whatever the default is.
    EventSystem::current()->pixelDragThreshold = 10;

    // A touch id other than zero, so the pointerId check below cannot pass on a zeroed event.
    host->TouchDown(4, {100, 100});
    Step();
    host->TouchMove(4, {106, 100});  // 6 px: not yet a drag
    Step();
    // Now 12 px from the press, which is past 10. BeginDrag and the first Drag both come in this
    // frame.
    host->TouchMove(4, {112, 100});
    Step();
    host->TouchMove(4, {800, 900});  // far off the pad: the drag keeps coming to it
    Step();
    Step();  // no movement: no drag event
    host->TouchUp(4, {810, 900});
    Step();
    // Released off the pad: no click. The release's own movement is in the end, not in a drag.
    EXPECT_EQ(calls.Take(), (Calls{"pad.Down", "pad.BeginDrag", "pad.Drag", "pad.Drag", "pad.Up", "pad.EndDrag"}));

    // Stops the test here if events are missing, since the checks below index into the list.
    ASSERT_EQ(pad->events.size(), 6u);
    const PointerEventData& begin = pad->events[1];
    EXPECT_EQ(begin.pointerId, 4);
    EXPECT_EQ(begin.pressPosition, glm::vec2(100, 100));
    EXPECT_EQ(begin.position, glm::vec2(112, 100));
    // The delta runs from the pointer's previous position, 112 - 106 = 6, not from the press,
    // which would give 12.
    EXPECT_EQ(begin.delta, glm::vec2(6, 0));
    EXPECT_TRUE(pad->events[3].dragging);
    // (800 - 112, 900 - 100): the whole jump of that frame, although it ends far outside the pad.
    EXPECT_EQ(pad->events[3].delta, glm::vec2(688, 800));
    EXPECT_EQ(pad->events[5].position, glm::vec2(810, 900));
}

TEST_F(EventSystemTest, ADragThatStartsOnAButtonGoesToTheDraggableParentAndCancelsTheClick) {
    Canvas* c = MakeCanvas("Canvas");
    GameObject* list = MakeBox("List", c, 0, 0, 600, 600);
    Record(list, "list");
    MakeButtonScene();
    // The list's corner is at the canvas origin, so keeping the local placement leaves the button
    // at the same screen position under its new parent.
    buttonObject->transform().SetParent(&list->transform(), false);

    host->MouseDown({150, 150});
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    host->MouseMove({150, 200});
    Step();
    // The mouse is at the button's top edge, y = 200, and still counts as hovering, so the state
    // falls back to Highlighted and not to Normal.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);  // released by the drag
    host->MouseUp({150, 160});  // back over the button
    Step();
    // The list records no Down or Up because the button took the press. The drag found its own
    // handler further up the hierarchy, so one pointer can serve two objects.
    EXPECT_EQ(calls.Take(), (Calls{"list.BeginDrag", "list.Drag", "list.EndDrag"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsIndependently) {
    Canvas* c = MakeCanvas("Canvas");
    Record(MakeBox("Left", c, 0, 0, 100, 100), "left");
    Record(MakeBox("Right", c, 200, 0, 100, 100), "right");
    // Both presses arrive in one frame and are released in the opposite order, so each release has
    // to be matched to its press by touch id.
    host->TouchDown(0, {50, 50});
    host->TouchDown(1, {250, 50});
    Step();
    host->TouchUp(1, {250, 50});
    Step();
    host->TouchUp(0, {50, 50});
    Step();
    EXPECT_EQ(calls.Take(), (Calls{"left.Down", "right.Down", "right.Up", "right.Click", "left.Up", "left.Click"}));
}

TEST_F(EventSystemTest, CancelledTouchEndsTheDragWithoutAClick) {
    Canvas* c = MakeCanvas("Canvas");
    Record(MakeBox("Pad", c, 0, 0, 500, 500), "pad");
    host->TouchDown(0, {100, 100});
    Step();
    host->TouchMove(0, {100, 150});
    Step();
    // A cancel carries no position. The pad still gets Up and EndDrag, so a handler can undo its
    // pressed and dragging state; what is left out is the click.
    host->TouchCancel(0);
    Step();
    EXPECT_EQ(calls.Take(), (Calls{"pad.Down", "pad.BeginDrag", "pad.Drag", "pad.Up", "pad.EndDrag"}));
}

TEST_F(EventSystemTest, WorldSpaceCanvasesAreHitThroughTheMainCameraNearestFirst) {
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    camObj->transform().SetPosition({0, 0, -10});  // looking down +Z at the origin

    // Builds a 2 by 2 world-space canvas at depth z with one recorded box. Anchors at opposite
    // corners with a zero size delta make the box fill the canvas exactly.
    auto makeBar = [&](const char* name, float z) {
        Canvas* world = MakeCanvas(name, 0, RenderMode::WorldSpace);
        auto* rt = world->rectTransform();
        rt->SetSizeDelta({2, 2});
        rt->SetPosition({0, 0, z});
        GameObject* bar = MakeBox(std::string(name) + "Bar", world, 0, 0, 2, 2);
        static_cast<RectTransform&>(bar->transform()).SetAnchors({0, 0}, {1, 1});
        static_cast<RectTransform&>(bar->transform()).SetSizeDelta({0, 0});
        return Record(bar, name);
    };
    // The far bar is made first, and both canvases have order 0, so the near one wins by distance.
    makeBar("far", 5);
    makeBar("near", 0);
    ClickAt({540, 960});  // the centre of the screen
    EXPECT_EQ(calls.Take(), (Calls{"near.Down", "near.Up", "near.Click"}));
    ClickAt({540, 1900});  // above both
    EXPECT_TRUE(calls.Take().empty());

    // Returns covered elements too, nearest first, whereas a click is delivered for the front one
    // alone.
    const auto hits = EventSystem::RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 2u);
    // The camera is at z = -10 and the bar at z = 0, which is 10 units; measured from a near plane
    // 0.3 in front of the camera, that leaves 9.7.
    EXPECT_NEAR(hits[0].distance, 9.7f, 1e-3f);  // from the near plane
    EXPECT_NEAR(hits[0].worldPosition.z, 0, 1e-4f);
    EXPECT_EQ(hits[1].gameObject->name(), "farBar");

    MakeCanvas("Overlay");  // an overlay element over the same point wins over world space
    // Covers (500,900)-(600,1000), so the screen centre at (540,960) lies inside it.
    Record(MakeBox("Hud", GameObject::Find("Overlay"), 500, 900, 100, 100), "hud");
    ClickAt({540, 960});
    EXPECT_EQ(calls.Take(), (Calls{"hud.Down", "hud.Up", "hud.Click"}));
}

TEST_F(EventSystemTest, ButtonTintFollowsPressAndInteractability) {
    MakeButtonScene();
    Image* image = buttonObject->GetComponent<Image>();
    host->TouchDown(0, {150, 150});
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->tintColor, button->colors.pressedColor);
    host->TouchUp(0, {150, 150});
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);  // a finger does not hover

    // A mouse, unlike the finger, hovers without being pressed, so moving over the button is
    // enough to highlight it.
    host->MouseMove({150, 150});
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    host->MouseMove({900, 900});
    Step();
    EXPECT_EQ(image->tintColor, button->colors.normalColor);

    // No pointer input follows, so the disabled tint has to come from the frame itself and not
    // from an event.
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Step();  // tints are brought up to date before drawing
    EXPECT_EQ(image->tintColor, button->colors.disabledColor);
}

TEST_F(EventSystemTest, HandlerThatClosesItsPanelLetsTheNextClickReachWhatWasBelow) {
    MakeButtonScene();
    GameObject* window = MakeBox("Window", canvas, 0, 0, 1080, 1920);
    // Sits exactly over the button, so the same screen point tests both. The first click hides the
    // window from within its own handler and must not also go to the button underneath.
    GameObject* close = MakeBox("Close", window, 100, 100, 200, 100);
    close->AddComponent<Button>()->onClick.AddListener([window] { window->SetActive(false); });
    ClickAt({150, 150});
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(clicks, 0);
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WithoutAnEventSystemNothingIsDelivered) {
    MakeButtonScene();
    Destroy(EventSystem::current()->gameObject());
    // Gives the removal a frame to take effect before the click is sent.
    Step();
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersOnItsObjectStillHearTheClick) {
    axe_test::ExpectError("Exception in OnPointerClick of Button");
    MakeButtonScene();
    // Added after the counting listener, which therefore still runs first and lets clicks rise on
    // each round.
    button->onClick.AddListener([] { throw std::runtime_error("bad click"); });
    Record(buttonObject, "button");
    // The second round shows that one exception neither unhooks the handlers nor leaves the
    // pointer stuck in a pressed state.
    for (int click = 1; click <= 2; ++click) {
        EXPECT_NO_THROW(ClickAt({150, 150}));
        EXPECT_EQ(clicks, click);
        EXPECT_EQ(calls.Take(), (Calls{"button.Down", "button.Up", "button.Click"}));
    }
    EXPECT_TRUE(log->Contains(LogChannel::Error, "Exception in OnPointerClick"));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "bad click"));
}
