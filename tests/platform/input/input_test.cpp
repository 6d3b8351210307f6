/*
 * Sends raw key, mouse and touch events to the headless host and checks what Input reports in each
 * frame. Events wait in a queue until the next Step, so the order is always to send, step, then
 * read. Down and up states last a single frame, while held keys and touches carry over until they
 * are released. Several events may arrive between two frames, and the tests fix which of them are
 * merged and which are spread out.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

class InputTest : public axe_test::HeadlessTest {};

TEST_F(InputTest, KeyPressIsDownThenUpOverTwoFrames) {
    host->PressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));  // nothing before the next input phase
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    // Nothing new was sent: PressKey had also queued the release, which is held back a frame so
    // that the press can be seen.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, HeldKeyStaysHeldWithoutRepeatingDown) {
    host->KeyDown(KeyCode::Space);
    Step();
    // The second frame is needed, since in the first one the key still counts as newly down.
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    host->KeyDown(KeyCode::Space);  // a second down while held changes nothing
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, MouseClickShowsPressThenReleaseAtItsPosition) {
    // Sends press and release together; like a key press, they show up in two successive frames.
    host->Click({100, 200});
    Step();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    host->MouseMove({110, 190});
    host->MouseMove({130, 180});
    Step();
    // Moves within one frame add up: from the click at (100, 200) to (130, 180) makes (30, -20),
    // and the stop at (110, 190) leaves no trace.
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(30, -20));
    Step();
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0, 0));
}

TEST_F(InputTest, TouchesKeepFingerOrderAndGoThroughTheirPhases) {
    // Finger 3 lands first and so takes index 0: the order is that of arrival, not of the finger's
    // id.
    host->TouchDown(3, {10, 10});
    host->TouchDown(1, {50, 50});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    host->TouchMove(1, {60, 45});
    Step();
    // No event came for finger 3 in this frame, yet it stays listed.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // From (50, 50) to (60, 45).
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(10, -5));

    host->TouchUp(3, {12, 14});
    host->TouchCancel(1);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);  // ended touches are listed in the frame they end
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(12, 14));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    // A cancel brings no position, so the one from the last move stays, while TouchUp above
    // supplied its own.
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(60, 45));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickTapIsNotLostWhenDownAndUpArriveBetweenTwoFrames) {
    host->TouchDown(0, {5, 5});
    host->TouchUp(0, {6, 6});
    host->TouchDown(0, {7, 7});  // the same finger again, after the tap
    // Three events of one finger take three frames, one phase in each: Began, Ended at (6, 6),
    // then Began at (7, 7).
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(6, 6));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(7, 7));
}

TEST_F(InputTest, BadRequestsAreLoggedAndReadAsNothing) {
    axe_test::ExpectError("Input.GetTouch: index");
    axe_test::ExpectWarning("Input: mouse button");
    const Touch t = Input::GetTouch(0);
    // A bad index yields a Touch with fingerId -1 instead of throwing.
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "Input.GetTouch: index 0 out of range"));
    host->MouseDown({1, 1}, 7);
    Step();
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "mouse button 7 ignored"));
    EXPECT_FALSE(Input::GetMouseButton(7));
    // A move alone does not create a touch.
    host->TouchMove(9, {1, 1});  // a finger that never went down
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FreshEngineForgetsHeldInput) {
    host->KeyDown(KeyCode::A);
    host->TouchDown(0, {1, 1});
    Step();
    host->KeyDown(KeyCode::B);  // still queued when the engine restarts
    // Starting again must clear two places: the state already delivered (A and the touch) and the
    // queue still waiting (B).
    host->Start();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    EXPECT_EQ(Input::touchCount(), 0);
}
