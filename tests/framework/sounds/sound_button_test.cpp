// A sound beside a button: heard on the click, on the press, or never, as the button is set.

#include "framework/sounds/sound_button.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/framework/sounds/sound_fixture.h"

namespace {

using Quorvel::Sounds::SoundButton;

// Runs a real headless engine for each setting of the button and counts the separate sounds the
// mixer played after the press and again after the release.
class SoundButtonTest : public axe_test::SoundTest {
protected:
    // A button filling the lower-left 400×200 pixels of the screen, with its sound.
    SoundButton* MakeButton(SoundButton::EventType event) {
        // Each call also creates an event system and a canvas, so call it once per started scene,
        // after Start.
        platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        auto* canvas = platform::GameObject::Create<platform::RectTransform>("Canvas")->AddComponent<platform::Canvas>();
        auto* go = platform::GameObject::Create<platform::RectTransform>("Play");
        auto* rt = static_cast<platform::RectTransform*>(&go->transform());
        rt->SetParent(canvas->transform(), false);
        // With both anchors and the pivot at one corner the size delta is the plain size, so a
        // pointer at (100, 100) lands inside the button.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({400, 200});
        go->AddComponent<platform::Image>();
        go->AddComponent<platform::Button>();
        auto* sound = go->AddComponent<SoundButton>();
        sound->sound = "click";
        sound->_event = event;
        return sound;
    }
};

TEST_F(SoundButtonTest, PlaysOnTheEventItIsSetTo) {
    struct Case {
        SoundButton::EventType event;
        std::size_t onPress, onRelease;
    };
    // The counts are running totals since Start: Down expects 1 and 1 because its one sound is
    // still in the recording after the release.
    for (const Case c : {Case{SoundButton::EventType::Click, 0, 1}, Case{SoundButton::EventType::Down, 1, 1},
                         Case{SoundButton::EventType::None, 0, 0}}) {
        // At 0.03 s the clip ends well within the 0.1 s run after each pointer event, so one play
        // makes one burst.
        WriteClip("tick", {{0.2f, 0.03f}});
        WriteAsset(R"("startMusic": "", "music": [], "clips": [{"_name": "click", "_type": 0, "_clips": ["tick"]}])");
        Start();
        MakeButton(c.event);
        Run(0.3f);
        host->MouseDown({100, 100});
        Run(0.1f);
        EXPECT_EQ(Bursts().size(), c.onPress) << static_cast<int>(c.event);
        host->MouseUp({100, 100});
        Run(0.1f);
        EXPECT_EQ(Bursts().size(), c.onRelease) << static_cast<int>(c.event);
        // Calling the pair by hand gives the next case a new engine. Ending on SetUp leaves the
        // state the test framework's own TearDown expects.
        TearDown();
        SetUp();
    }
}

}  // namespace
