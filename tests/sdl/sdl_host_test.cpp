// The desktop host under SDL's offscreen video driver: events are pushed into SDL's queue as
// the window system would deliver them, and read back through the engine's input API.

#include <SDL.h>

#include <memory>

#include <gtest/gtest.h>

#include "platform/app/debug.h"
#include "platform/app/screen.h"
#include "platform/host/sdl_host.h"
#include "platform/input/input.h"
#include "platform/io/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

// Stores a record the way the framework does when the application quits.
struct SavesOnQuit : Script {
    // Only sets the value and does not save it, so the quit test depends on closing to write it
    // out.
    void OnApplicationQuit() override { PlayerPrefs::SetString("Sources.Session", "{\"best\":12}"); }
};

// SDL copies the event into its queue, so the local may go afterwards. A failed ASSERT here leaves
// only this helper, not the test that called it.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// x and y are window coordinates, with y down from the top. `which` names the mouse;
// SDL_TOUCH_MOUSEID marks events SDL made from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y down. `touch` names the
// device; SDL_MOUSE_TOUCHID stands for touches made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

}  // namespace

class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlHost::Options options;
        options.sound = false;
        options.visible = false;
        options.fixedFrameSeconds = 1.0f / 60.0f;
        options.dataDir = data.path();
        host = std::make_unique<SdlHost>(options);
        // `log` is a member and so exists before Open runs; its first error line, if there is one,
        // explains a failure.
        ASSERT_TRUE(host->Open()) << (log.Lines(LogChannel::Error).empty() ? "" : log.Lines(LogChannel::Error).front());
        host->Start();
        // The pixel positions expected in the tests below are worked out from this starting size.
        ASSERT_EQ(Screen::width(), 540);
        ASSERT_EQ(Screen::height(), 960);
    }
    // Ends the host while its data directory still exists. After a test that has already reset it,
    // this does nothing.
    void TearDown() override { host.reset(); }

    axetest::TempDir data;
    LogCapture log;
    std::unique_ptr<SdlHost> host;
};

TEST_F(SdlHostTest, TheMouseIsThePointerAndMouseEventsMadeFromTouchesAreDropped) {
    Push(MouseButton(true, 100, 60));
    ASSERT_TRUE(host->Frame());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 900, 0));  // y up from the bottom

    // The window system's copy of a finger as a mouse: neither a release nor a move.
    Push(MouseButton(false, 300, 300, SDL_TOUCH_MOUSEID));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.which = SDL_TOUCH_MOUSEID;
    move.motion.x = move.motion.y = 400;
    Push(move);
    ASSERT_TRUE(host->Frame());
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 900, 0));

    Push(MouseButton(false, 110, 70));
    // A release and a press of different buttons in one frame must both be seen. The right button
    // is number 1 in Input, unlike in SDL.
    Push(MouseButton(true, 110, 70, 0, SDL_BUTTON_RIGHT));
    ASSERT_TRUE(host->Frame());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(SdlHostTest, FingersBecomeTouchesWithSmallIdsReusedAfterTheyLift) {
    Push(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 7002, 0.1f, 0.9f));
    Push(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));  // the mouse again, as a finger
    ASSERT_TRUE(host->Frame());
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.5 x 540 = 270, and with y turned round (1 - 0.25) x 960 = 720.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270, 720));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Push(Finger(SDL_FINGERMOTION, 7001, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERMOTION, 4242, 0.5f, 0.5f));  // a finger never seen going down
    ASSERT_TRUE(host->Frame());
    // The lifted finger is still listed in the frame it ends, already at its new position, while
    // the unknown 4242 adds no touch.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270, 480));

    Push(Finger(SDL_FINGERDOWN, 7003, 0.2f, 0.2f));
    ASSERT_TRUE(host->Frame());
    ASSERT_EQ(Input::touchCount(), 2);
    // The finger still down has moved up to index 0, so a touch's index and its fingerId are not
    // the same thing.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the lifted finger's number, free again
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlHostTest, EscapeAndThePhonesBackKeyAreEscape_RepeatsAreNotPresses) {
    Push(Key(true, SDLK_AC_BACK));
    Push(Key(true, SDLK_a));
    ASSERT_TRUE(host->Frame());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));

    Push(Key(false, SDLK_AC_BACK));
    ASSERT_TRUE(host->Frame());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    // A repeat without a press before it must not even count as held; the real press after it must
    // still register as new.
    Push(Key(true, SDLK_ESCAPE, true));
    ASSERT_TRUE(host->Frame());
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Push(Key(true, SDLK_ESCAPE));
    ASSERT_TRUE(host->Frame());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(SdlHostTest, TheScreenTheSafeAreaAndTheCanvasesFollowANewWindowSize) {
    GameObject* go = GameObject::Create<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;  // 1080x1920 matched by height
    auto* rt = static_cast<RectTransform*>(&go->transform());
    ASSERT_TRUE(host->Frame());
    // Matched by height, the scale is 960 / 1920 = 0.5, so 540 pixels are 1080 units wide.
    EXPECT_EQ(rt->rect().size(), glm::vec2(1080, 1920));

    // Finds the host's window through the GL context, which has to be current on this thread.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    // A window of another shape: the game keeps a 9:16 screen, centred, and the pointer lands
    // in it where it is seen.
    struct Case {
        int w, h;
        // The largest centred 9:16 rectangle, measured from the bottom left. At 960 x 960 the
        // height limits it: 960 x 9 / 16 = 540 wide, leaving 210 on each side. At 360 x 900 the
        // width does: 360 x 16 / 9 = 640 high, leaving 130 above and below.
        Rect play;
    } cases[] = {
        {960, 960, {210, 0, 540, 960}},   // landscape-ish: bars left and right
        {360, 900, {0, 130, 360, 640}},   // narrow: bars above and below
        {270, 480, {0, 0, 270, 480}},     // 9:16 again: no bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_SetWindowSize(window, c.w, c.h);
        ASSERT_TRUE(host->Frame());
        EXPECT_EQ(host->drawableWidth(), c.w);
        EXPECT_EQ(host->playArea(), c.play);
        EXPECT_EQ(Screen::width(), int(c.play.width));
        EXPECT_EQ(Screen::height(), int(c.play.height));
        // Measured within the play area and not the window, so it starts at 0,0 even when there
        // are bars.
        EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, c.play.width, c.play.height}));
        EXPECT_EQ(rt->rect().size(), glm::vec2(1080, 1920));  // the same layout at every size
        // Window coordinates run from the top-left of the whole window.
        Push(MouseButton(true, int(c.play.x) + 10, int(c.h - c.play.y) - 20));
        ASSERT_TRUE(host->Frame());
        // At 360 x 900 the press is at y 900 - 130 - 20 = 750 from the top, thus 150 from the
        // bottom and 20 above the play area's lower edge.
        EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));
        // Lets go before the next size, so each case starts with the button up.
        Push(MouseButton(false, int(c.play.x) + 10, int(c.h - c.play.y) - 20));
        ASSERT_TRUE(host->Frame());
    }
}

// Adds the way of closing as a parameter, so both ways run the same body on the full fixture.
class SdlHostQuitTest : public SdlHostTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SdlHostQuitTest, ClosingSavesWhatTheQuitCallbacksStored) {
    GameObject::Create("Core")->AddComponent<SavesOnQuit>();
    ASSERT_TRUE(host->Frame());
    SDL_Event e{};
    if (std::string(GetParam()) == "quit") {
        e.type = SDL_QUIT;
    } else {
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
    }
    Push(e);
    // Frame returns false once the host has been told to close, which is what ends a loop built on
    // it.
    EXPECT_FALSE(host->Frame());
    host.reset();

    // The host is gone by now, so the prefs are opened anew from its directory to read what
    // closing left there.
    PlayerPrefs::Open(data.path().string());
    EXPECT_EQ(PlayerPrefs::GetString("Sources.Session"), "{\"best\":12}");
    PlayerPrefs::Close();
}

INSTANTIATE_TEST_SUITE_P(Close, SdlHostQuitTest, ::testing::Values("quit", "window"));
