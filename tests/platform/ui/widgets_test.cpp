/*
 * Drives sliders, toggles and UiEvent through their setters and through simulated mouse and touch
 * input, then checks both the resulting state and the notifications sent. Input given to `host` is
 * seen only when a frame is stepped, so the pointer tests step before they look. MakeSlider's
 * listener collects announced values in `changes`, which a test clears before it counts. The two
 * event tests change listeners or destroy their owners from inside a running Invoke.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/scene/script.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;

class WidgetsTest : public axe_test::UiTest {
protected:
    // A slider whose track spans x 100..500 and whose fill stretches inside it.
    Slider* MakeSlider() {
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeBox("Slider", canvas, 100, 100, 400, 50);
        // With no size beyond its anchors, the fill's edges lie exactly on the anchors the slider
        // sets, so its corners show the value.
        GameObject* fill = MakeBox("Fill", root, 0, 0, 0, 0);
        auto* slider = root->AddComponent<Slider>();
        slider->fillRect = Ref<RectTransform>(static_cast<RectTransform*>(&fill->transform()));
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return slider;
    }
    std::vector<float> changes;
};

TEST_F(WidgetsTest, SliderValueIsClampedRoundedAndAnnouncedOnlyWhenItChanges) {
    Slider* s = MakeSlider();
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    struct Case {
        float set, stored;
        bool announced;
    };
    // The order matters, as each case starts from the value the last one left: 3.6 rounds to 4,
    // 4.2 rounds to the 4 already held and stays silent, 20 and -5 are clamped to 10 and 0, and
    // NaN ends at 0 unannounced.
    const Case cases[] = {{3.6f, 4, true}, {4.2f, 4, false}, {20, 10, true}, {-5, 0, true},
                          {std::numeric_limits<float>::quiet_NaN(), 0, false}};
    for (const Case& c : cases) {
        changes.clear();
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.stored) << c.set;
        EXPECT_EQ(changes.size(), c.announced ? 1u : 0u) << c.set;
    }
    // Back to the top first, so that the lower limit has a value to push down.
    s->SetValue(10);
    changes.clear();
    s->SetMaxValue(3);  // the value follows the new limit, and says so
    EXPECT_EQ(s->value(), 3);
    EXPECT_EQ(changes, std::vector<float>{3});
    s->SetValueWithoutNotify(1);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1.0f / 3.0f);

    // Minimum 5 and maximum 3 act as the range 3 to 5: the 1 held rises to 3, and 9 falls to 5.
    s->SetMinValue(5);  // limits given the wrong way round still bound the value
    EXPECT_EQ(s->value(), 3);
    s->SetValue(9);
    EXPECT_EQ(s->value(), 5);
}

TEST_F(WidgetsTest, SliderFillFollowsTheValueInItsDirection) {
    Slider* s = MakeSlider();
    s->SetValue(0.25f);
    RectTransform* fill = s->fillRect.get();
    EXPECT_EQ(fill->anchorMax(), glm::vec2(0.25f, 1));
    EXPECT_NEAR(fill->worldCorners()[2].x, 200, 1e-3f);  // a quarter of the 400 px track
    s->SetDirection(Slider::Direction::RightToLeft);
    // Filling from the right covers 0.75 to 1, so the value now shows in anchorMin as 1 - 0.25.
    EXPECT_EQ(fill->anchorMin(), glm::vec2(0.75f, 0));
    EXPECT_EQ(fill->anchorMax(), glm::vec2(1, 1));
    s->SetDirection(Slider::Direction::BottomToTop);
    EXPECT_EQ(fill->anchorMax(), glm::vec2(1, 0.25f));
}

TEST_F(WidgetsTest, PressingAndDraggingOnASliderSetsItFromThePointer) {
    Slider* s = MakeSlider();
    s->SetMaxValue(100);
    host->TouchDown(0, {300, 120});
    Step();
    // The track starts at 100 and is 400 wide: (300 - 100) / 400 = 0.5, half of the maximum.
    EXPECT_NEAR(s->value(), 50, 1e-3f);
    host->TouchMove(0, {700, 400});  // past the end, and off the slider: the drag still sets it
    Step();
    EXPECT_EQ(s->value(), 100);
    host->TouchUp(0, {700, 400});
    Step();

    // The finger is up by now, so this tries a new press. At x 150 a slider that still listened
    // would go to 12.5.
    s->SetInteractable(false);
    host->Click({150, 120});
    StepFrames(2);
    EXPECT_EQ(s->value(), 100);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheckmarkOnlyWhenOn) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* root = MakeBox("Sound", canvas, 0, 0, 100, 100);
    GameObject* check = MakeBox("Check", root, 10, 10, 80, 80);
    auto* toggle = root->AddComponent<Toggle>();
    toggle->graphic = Ref<Graphic>(check->GetComponent<Image>());
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle->isOn());

    ClickAt({50, 50});  // on the checkmark: the toggle above takes it
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->GetComponent<Image>()->canvasAlpha, 0.0f);
    ClickAt({50, 50});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(check->GetComponent<Image>()->canvasAlpha, 1.0f);

    // The silent setter adds nothing to `seen`, and neither does the click on the disabled toggle,
    // so two entries remain.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetInteractable(false);
    ClickAt({50, 50});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(seen.size(), 2u);
}

TEST(UiEventTest, ListenersRemovedDuringACallAreNotCalledLaterInIt) {
    UiEvent<> e;
    std::vector<int> order;
    // Captured by reference, because the id is known only after the first listener has been added.
    int second = 0;
    e.AddListener([&] {
        order.push_back(1);
        e.RemoveListener(second);
        e.AddListener([&] { order.push_back(3); });
    });
    second = e.AddListener([&] { order.push_back(2); });
    e.Invoke();
    EXPECT_EQ(order, std::vector<int>{1});
    order.clear();
    e.Invoke();
    // The second round adds another listener that pushes 3, but it waits for the next Invoke, so 3
    // appears once.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(e.AddListener(nullptr), 0);
}

namespace {
struct Counter : Script {
    int calls = 0;
};
}  // namespace

TEST_F(WidgetsTest, AListenerWhoseOwnerIsDestroyedIsSkippedAndDropped) {
    UiEvent<int> e;
    auto* kept = GameObject::Create("Kept")->AddComponent<Counter>();
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Counter>();
    e.AddListener(kept, [kept](int) { ++kept->calls; });
    // Destroyed within the call: a later listener of the same call must not run on it.
    e.AddListener(kept, [ref = Ref<Counter>(doomed)](int) {
        if (Counter* d = ref.get()) DestroyImmediate(d->gameObject());
    });
    int doomedCalls = 0;
    e.AddListener(doomed, [&doomedCalls](int) { ++doomedCalls; });
    EXPECT_EQ(e.AddListener(nullptr, [](int) {}), 0);

    e.Invoke(1);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(doomedCalls, 0);
    // The refused null owner was never counted, and the dead owner's entry is skipped here but
    // still listed.
    EXPECT_EQ(e.listenerCount(), 3);
    e.Invoke(2);  // the dead owner's listener leaves
    EXPECT_EQ(kept->calls, 2);
    EXPECT_EQ(e.listenerCount(), 2);

    // Destroy at the end of the frame: skipped from then on.
    Destroy(kept->gameObject());
    Step();
    int unowned = 0;
    e.AddListener([&unowned](int) { ++unowned; });
    e.Invoke(3);
    EXPECT_EQ(unowned, 1);
    // Both listeners of `kept` are gone; had the first one run, it would have touched a destroyed
    // object.
    EXPECT_EQ(e.listenerCount(), 1);
}
