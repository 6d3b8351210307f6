/*
 * Checks how an Animation component turns clips of keyed curves into poses of a subtree, fires
 * their events and switches between states. Some tests disable the component, set a state's time
 * and call Sample themselves; others leave it enabled and let frame steps move the time on. The
 * fixture supplies a panel with one child, and a clip that slides the child by 100 in one second,
 * so the child's position reads directly as clip time. Curves are also evaluated alone, without a
 * scene.
 */
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

// Keeps events in the order they were delivered, so a test can compare the whole sequence and
// notice extra, missing or swapped ones.
struct EventLog : Behaviour, IAnimationEventHandler {
    std::vector<std::string> names;
    std::vector<float> times;
    void OnAnimationEvent(const AnimationEvent& e) override {
        names.push_back(e.functionName);
        times.push_back(Time::time());
    }
};

struct ThrowingEventHandler : Behaviour, IAnimationEventHandler {
    void OnAnimationEvent(const AnimationEvent&) override { throw std::runtime_error("bad event"); }
};

struct EventAction : Behaviour, IAnimationEventHandler {
    // Has to be set before the first event arrives: calling an empty std::function throws.
    std::function<void()> action;
    void OnAnimationEvent(const AnimationEvent&) override { action(); }
};

// Steps a clip by hand on real time, as UI components drive their show and hide clips.
struct ClipDriver : Script {
    // Not owned, and has to be set before Run starts, which uses it at once.
    Animation* anim = nullptr;
    bool done = false;
    Task Run(std::string name) {
        // With the component disabled, only this loop moves the clip's time; otherwise frame
        // updates could advance it as well.
        anim->SetEnabled(false);
        anim->Play(name);
        AnimationState* state = (*anim)[name];
        // Play does not rewind a state that is already playing, so the start is set explicitly.
        state->time = 0;
        for (;;) {
            if (state->time < state->length()) {
                state->time += state->speed * Time::unscaledDeltaTime();
                if (state->time >= state->length()) {
                    // A step seldom lands exactly on the end. For a clip of 1 s at 1.1 s, a
                    // looping one goes on from 0.1 and keeps the remainder, while any other is put
                    // at exactly 1.0, so that the Sample below shows the end pose.
                    if (state->isLooping())
                        state->time -= state->length();
                    else
                        state->time = state->length();
                }
                anim->Sample();
                // Gives one step per frame; without this wait the loop would run the whole clip
                // within a single frame.
                co_await WaitForEndOfFrame{};
            } else {
                // Reached in the pass after the one that sampled the end, so the end pose has been
                // applied for a frame before done is set.
                done = true;
                co_return;
            }
        }
    }
};

}  // namespace

class AnimationTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        panel = GameObject::Create<RectTransform>("Panel");
        child = GameObject::Create<RectTransform>("Child");
        child->transform().SetParent(&panel->transform(), false);
        // The alpha and colour curves write to these two components, so the child needs both of
        // them.
        child->AddComponent<CanvasGroup>();
        child->AddComponent<Image>();
        anim = panel->AddComponent<Animation>();
    }
    // Moves the child's x from 0 to 100 in one second, so x is a percentage of the clip: 25 means
    // 0.25 s. The curve finds its target by the name "Child" below the object that plays the clip.
    static std::shared_ptr<AnimationClip> Slide(WrapMode mode, const char* name = "Slide") {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->wrapMode = mode;
        clip->SetCurve("Child", AnimatedProperty::AnchoredPositionX, AnimationCurve::Linear(0, 0, 1, 100));
        return clip;
    }
    // The cast holds because SetUp creates the child with a RectTransform as its transform.
    float childX() const { return static_cast<RectTransform&>(child->transform()).anchoredPosition().x; }

    GameObject* panel = nullptr;
    GameObject* child = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, SamplingReadsTheTimeThroughTheWrapMode) {
    struct Case {
        WrapMode mode;
        float time, x;
        bool playingAfter;
    };
    // Loop takes -0.25 to 0.75, hence 75. PingPong runs back after 1 s, so 1.25 also reads 0.75,
    // and 2.5 is half a second into the next forward run, hence 50. Once and Clamp both show the
    // end pose at 1.5, but only Once stops playing there.
    const Case cases[] = {
        {WrapMode::Once, 0.25f, 25, true},     {WrapMode::Once, 1.5f, 100, false},   {WrapMode::Loop, 1.25f, 25, true},
        {WrapMode::Loop, -0.25f, 75, true},    {WrapMode::PingPong, 1.25f, 75, true}, {WrapMode::PingPong, 2.5f, 50, true},
        {WrapMode::Clamp, 1.5f, 100, true},
    };
    anim->SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << c.time);
        // Adding under a name in use replaces the earlier clip, so each case gets a state with its
        // own wrap mode.
        anim->AddClip(Slide(c.mode), "Slide");
        ASSERT_TRUE(anim->Play("Slide"));
        (*anim)["Slide"]->time = c.time;
        anim->Sample();
        EXPECT_NEAR(childX(), c.x, 1e-3f);
        EXPECT_EQ(anim->isPlaying(), c.playingAfter);
        EXPECT_EQ((*anim)["Slide"]->time, c.time);  // a finished state keeps its end time
    }
}

TEST_F(AnimationTest, OneClipPosesEveryPropertyOfTheSubtree) {
    // Announced in advance because the curve for "Missing" below has no object to write to.
    axe_test::ExpectWarning("Animation clip");
    auto clip = std::make_shared<AnimationClip>("Pop");
    clip->SetCurve("Child", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("Child", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("Child", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetCurve("Child", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::Linear(0, 1, 1, 0));
    clip->SetCurve("Child", AnimatedProperty::ColorG, AnimationCurve::Linear(0, 1, 1, 0));
    // A stepped curve holds each value until the next key: 1 up to 0.75 and 0 from there. The
    // samples at 0.5, 0.8 and 0.1 therefore read on, off and on again.
    clip->SetCurve("Child", AnimatedProperty::Active, AnimationCurve::Steps({{0, 1}, {0.75f, 0}}));
    // Drives the panel that carries the component, not the child: halfway between 100 and 300 is
    // the 200 expected below.
    clip->SetCurve("", AnimatedProperty::SizeDeltaX, AnimationCurve::Linear(0, 100, 1, 300));
    clip->SetCurve("Missing", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 1, 1));
    anim->AddClip(clip, "Pop");
    anim->SetEnabled(false);
    anim->Play("Pop");
    (*anim)["Pop"]->time = 0.5f;
    anim->Sample();

    EXPECT_NEAR(child->transform().localScale().x, 1, 1e-4f);
    EXPECT_NEAR(child->transform().localScale().z, 1, 1e-4f);  // not animated
    EXPECT_NEAR(child->transform().localEulerAngles().z, 45, 1e-3f);
    EXPECT_NEAR(child->GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-4f);
    // Only green has a curve, and it has fallen from 1 to 0.5; the other channels must keep their
    // values.
    EXPECT_EQ(child->GetComponent<Image>()->color, glm::vec4(1, 0.5f, 1, 1));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_NEAR(static_cast<RectTransform&>(panel->transform()).sizeDelta().x, 200, 1e-3f);

    (*anim)["Pop"]->time = 0.8f;
    anim->Sample();
    EXPECT_FALSE(child->activeSelf());
    (*anim)["Pop"]->time = 0.1f;
    anim->Sample();  // an inactive child is still found and switched back on
    EXPECT_TRUE(child->activeSelf());
    // Three samples met the missing path, yet it is reported once. The other curves of the clip
    // were applied all the same.
    EXPECT_EQ(log->Count(LogChannel::Warning, "no object at path 'Missing'"), 1);
}

TEST_F(AnimationTest, HandDrivenClipRunsOnRealTimeWhileGameTimeIsStopped) {
    anim->AddClip(Slide(WrapMode::Once), "Show");
    GameObject* other = GameObject::Create<RectTransform>("Other");  // a self-running player beside it
    // Has the same name as the fixture's child. Each player looks below its own object, so the two
    // clips do not move each other's target.
    GameObject* otherChild = GameObject::Create<RectTransform>("Child");
    otherChild->transform().SetParent(&other->transform(), false);
    auto* selfRunning = other->AddComponent<Animation>();
    selfRunning->AddClip(Slide(WrapMode::Once), "Show");
    selfRunning->Play("Show");

    Time::SetTimeScale(0);
    Step();
    auto* driver = panel->AddComponent<ClipDriver>();
    driver->anim = anim;
    driver->StartCoroutine(driver->Run("Show"));
    StepFrames(30);
    // One frame moves x by about 1.7, so the tolerance allows the count to be off by a single
    // frame.
    EXPECT_NEAR(childX(), 50, 2.0f);  // half a second of real time
    EXPECT_EQ(static_cast<RectTransform&>(otherChild->transform()).anchoredPosition().x, 0);  // game time stood still
    EXPECT_TRUE(anim->isPlaying());
    // Makes 70 frames in all, about 1.17 s, which is more than the clip's second, so the driver
    // reaches the end and its coroutine returns.
    StepFrames(40);
    EXPECT_EQ(childX(), 100);
    EXPECT_FALSE(anim->isPlaying());  // a Once clip sampled at its end has finished
    EXPECT_TRUE(driver->done);

    // The other player is still at 0 and still playing, so 30 frames of restored game time bring
    // it to the middle.
    Time::SetTimeScale(1);
    StepFrames(30);
    EXPECT_NEAR(static_cast<RectTransform&>(otherChild->transform()).anchoredPosition().x, 50, 2.0f);
}

TEST_F(AnimationTest, EventsFireAsPlaybackPassesThemAndAgainEachLoop) {
    auto loop = Slide(WrapMode::Loop, "Idle");
    loop->AddEvent({0.5f, "half", "", 0, 0});
    // Added after the later event on purpose: events fire by their time, not by the order they
    // were added.
    loop->AddEvent({0.0f, "start", "", 0, 0});
    auto* events = panel->AddComponent<EventLog>();
    anim->AddClip(loop, "Idle");
    anim->Play("Idle");
    // Start fires at 0, half at 0.5, start again as the loop wraps at 1.0, and half at 1.5, where
    // the last frame lands.
    StepFrames(6, 0.25f);  // 1.5 s of the 1 s loop
    EXPECT_EQ(events->names, (std::vector<std::string>{"start", "half", "start", "half"}));

    auto once = Slide(WrapMode::Once, "Hide");
    // Lies exactly on the clip's end, so it must fire before the Once clip stops. The eight frames
    // below cover 2 s, and it may fire only once in them.
    once->AddEvent({1.0f, "end", "", 0, 0});
    anim->AddClip(once, "Hide");
    events->names.clear();
    // Also stops the Idle loop, or its events would turn up in the list expected below.
    anim->Play("Hide");
    StepFrames(8, 0.25f);
    EXPECT_EQ(events->names, std::vector<std::string>{"end"});
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlayStopAndTheCurrentClip) {
    axe_test::ExpectWarning("Animation");
    axe_test::ExpectError("Animation.AddClip: no clip given for");
    anim->AddClip(Slide(WrapMode::Loop, "A"), "A");
    anim->AddClip(Slide(WrapMode::Loop, "B"), "B");
    anim->SetEnabled(false);
    EXPECT_FALSE(anim->Play("C"));
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "Animation 'C' not found on 'Panel'"));

    anim->Play("A");
    (*anim)["A"]->time = 0.4f;
    anim->Play("A");  // already playing: not rewound
    EXPECT_EQ((*anim)["A"]->time, 0.4f);
    // Playing another clip stops the current one and rewinds it, which the two checks on A show.
    anim->Play("B");
    EXPECT_FALSE(anim->IsPlaying("A"));
    EXPECT_EQ((*anim)["A"]->time, 0);
    EXPECT_TRUE(anim->IsPlaying("B"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());

    // Play without a name uses this current clip.
    anim->clip = anim->GetClip("B");
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("B"));
    anim->clip = Slide(WrapMode::Once, "Fresh");
    EXPECT_TRUE(anim->Play());  // a current clip not yet added gets a state of its own name
    EXPECT_TRUE(anim->IsPlaying("Fresh"));
    anim->clip = nullptr;
    EXPECT_FALSE(anim->Play());
    anim->AddClip(nullptr, "X");
    EXPECT_TRUE(log->Contains(LogChannel::Error, "no clip given for 'X'"));
    // A, B and Fresh. Neither the unknown name nor the null clip left a state behind.
    EXPECT_EQ(anim->GetClipCount(), 3);
}

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    // Rises by 10 per second from key (1, 10) to (3, 30), so 2 gives 20. Outside the keys the
    // nearest end value holds: 10 at time 0 and 30 at time 9.
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 30);
    // Follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve steps = AnimationCurve::Steps({{0, 0}, {1, 5}});
    // Sorted by time the keys are (0, 0), (1, 4) and (2, 0), so 0.5 and 1.5 both give 2, and the
    // duration is the last key's time, 2.
    const AnimationCurve poly = AnimationCurve::Polyline({{2, 0}, {0, 0}, {1, 4}});  // given out of order
    struct Case {
        const AnimationCurve* curve;
        float t, v;
    };
    const Case cases[] = {{&line, 2, 20},  {&line, 0, 10}, {&line, 9, 30},    {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f},
                          {&steps, 0.99f, 0}, {&steps, 1, 5}, {&poly, 0.5f, 2}, {&poly, 1.5f, 2}};
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.v, 1e-4f) << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(poly.duration(), 2);
}

TEST_F(AnimationTest, AThrowingEventHandlerIsLoggedAndTheOthersStillHearTheEvent) {
    axe_test::ExpectError("Exception in OnAnimationEvent of Panel");
    auto loop = Slide(WrapMode::Loop, "Idle");
    loop->AddEvent({0.5f, "half", "", 0, 0});
    // Added before the log, so the log is the later of the two handlers and shows that the throw
    // did not end the delivery.
    panel->AddComponent<ThrowingEventHandler>();
    auto* events = panel->AddComponent<EventLog>();
    anim->AddClip(loop, "Idle");
    anim->Play("Idle");
    EXPECT_NO_THROW(StepFrames(6, 0.25f));
    // The frames cover 1.5 s and pass 0.5 twice; the second entry shows that playback went on
    // after the first exception.
    EXPECT_EQ(events->names, (std::vector<std::string>{"half", "half"}));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "Exception in OnAnimationEvent"));
}

TEST_F(AnimationTest, AnEventHandlerMayRemoveOrReplaceAnotherPlayingState) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "remove");
        auto first = Slide(WrapMode::Loop, "First");
        first->AddEvent({0.5f, "half", "", 0, 0});
        anim->AddClip(first, "First");
        anim->AddClip(Slide(WrapMode::Loop, "Second"), "Second");
        for (const char* name : {"First", "Second"}) {
            // Switched on by hand because Play would stop the other state, and this test needs
            // both playing at once.
            anim->GetState(name)->enabled = true;
            anim->GetState(name)->weight = 1;
        }
        // Runs in the middle of the player's own update, when the state it removes or replaces is
        // still in play. The update has to survive that change.
        panel->AddComponent<EventAction>()->action = [&] {
            if (replace)
                anim->AddClip(Slide(WrapMode::Loop, "Second"), "Second");
            else
                anim->RemoveClip("Second");
        };
        // Covers 0.75 s, so the event at 0.5 fires once.
        StepFrames(3, 0.25f);
        EXPECT_EQ(anim->GetClipCount(), replace ? 2 : 1);
        EXPECT_TRUE(anim->IsPlaying("First"));
        // The action refers to this pass's loop variable, so it must be gone before the next pass.
        // The step that follows lets the destruction take effect.
        Destroy(panel->GetComponent<EventAction>());
        Step();
        anim->RemoveClip("First");
        anim->RemoveClip("Second");
    }
}
