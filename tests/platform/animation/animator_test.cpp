/*
 * Checks a state machine that chooses which animation runs and hands each frame's progress to a
 * pose function. The fixture builds a small robot controller whose pose functions only record the
 * state and phase they were given, so no model is needed. Tests set triggers, step frames of a
 * chosen length and compare the current state, the recorded poses and the pending triggers. A
 * trigger is taken during a step, not when it is set.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

struct StepCounter : Behaviour, IAnimationEventHandler {
    int steps = 0;
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName == "footstep") ++steps;
    }
};

}  // namespace

class AnimatorTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        controller = std::make_shared<AnimatorController>("Robot");
        // Makes one recorder per state. The name is captured by copy because the returned function
        // outlives this call; the records go to the fixture's own list.
        auto pose = [this](const std::string& name) {
            return [this, name](Animator&, const AnimatorPose& p) { posed.push_back({name, p.phase}); };
        };
        controller->AddState({"Idle", 1.0f, true, 1.0f, pose("Idle"), {}});
        // The event's 0.5 is a share of the cycle, not seconds: it falls 0.25 s into this
        // half-second walk.
        controller->AddState({"Walk", 0.5f, true, 1.0f, pose("Walk"), {{0.5f, "footstep", "", 0, 0}}});
        controller->AddState({"Attack", 0.5f, false, 1.0f, pose("Attack"), {}});
        controller->AddState({"Die", 1.0f, false, 1.0f, pose("Die"), {}});
        controller->AddAnyStateTransition("Die", "Die");
        controller->AddAnyStateTransition("Attack", "Attack");
        // The exit time of 1.0 lets Attack leave by itself after one full run, here half a second.
        controller->AddTransition("Attack", "Idle", "", 1.0f);
        controller->AddTransition("Idle", "Walk", "Walk");
        controller->AddTransition("Walk", "Idle", "Idle");
        robot = GameObject::Create("Robot");
        animator = robot->AddComponent<Animator>();
        animator->SetController(controller);
    }
    struct Posed {
        std::string state;
        float phase;
    };
    std::shared_ptr<AnimatorController> controller;
    GameObject* robot = nullptr;
    Animator* animator = nullptr;
    std::vector<Posed> posed;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndEachStatePosesTheModel) {
    Step(0.25f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    ASSERT_FALSE(posed.empty());
    EXPECT_EQ(posed.back().state, "Idle");
    EXPECT_NEAR(posed.back().phase, 0.25f, 1e-5f);

    animator->SetTrigger("Walk");
    Step(0.125f);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_NEAR(posed.back().phase, 0.25f, 1e-5f);  // entered at 0, an eighth of a second into a half-second cycle
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));

    animator->SetTrigger("Attack");  // from any state
    Step(0.25f);
    EXPECT_TRUE(animator->IsInState("Attack"));
    // Attack is now at 0.25 + 0.3 = 0.55 s, past its 0.5 s length. This frame still shows its end
    // pose, and the move to Idle comes with the next step.
    Step(0.3f);
    EXPECT_EQ(posed.back().phase, 1.0f);  // a state that does not loop holds its end
    Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));  // by exit time, no trigger needed

    animator->SetTrigger("Die");
    // Lets the Die trigger be taken first, so that Walk is set while the robot is already in Die.
    Step();
    animator->SetTrigger("Walk");  // nothing leads from Die on Walk: it waits
    StepFrames(3);
    EXPECT_TRUE(animator->IsInState("Die"));
    EXPECT_TRUE(animator->IsTriggerSet("Walk"));
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateForgettingPendingTriggers) {
    animator->SetTrigger("Die");
    Step();
    // Idle has a transition on Walk, so a trigger that outlived Rebind would move the robot on in
    // the frames below.
    animator->SetTrigger("Walk");
    // Drops the poses of the step above, so the count below covers Rebind alone.
    posed.clear();
    animator->Rebind();
    EXPECT_TRUE(animator->IsInState("Idle"));
    ASSERT_EQ(posed.size(), 1u);  // posed at once, at the start
    EXPECT_EQ(posed[0].phase, 0.0f);
    StepFrames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));  // the old Walk trigger did not survive
}

TEST_F(AnimatorTest, ATriggerIntoTheCurrentStateIsUsedUpWithoutRestartingIt) {
    animator->SetTrigger("Attack");
    Step(0.1f);
    animator->SetTrigger("Attack");
    Step(0.1f);
    // Two steps of 0.1 s add up to 0.2; a restarted attack would read 0.1.
    EXPECT_NEAR(animator->currentPose().time, 0.2f, 1e-5f);
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
}

TEST_F(AnimatorTest, SpeedAndTimeScaleDecideHowFastAStateRuns) {
    animator->speed = 2;
    Step(0.25f);
    // 0.25 s at double speed is half of the one-second Idle.
    EXPECT_NEAR(animator->currentPose().normalizedTime, 0.5f, 1e-5f);
    animator->speed = 0;
    Step(0.25f);
    EXPECT_NEAR(animator->currentPose().normalizedTime, 0.5f, 1e-5f);

    animator->speed = 1;
    Time::SetTimeScale(0);
    Step(0.25f);
    EXPECT_NEAR(animator->currentPose().normalizedTime, 0.5f, 1e-5f);
    // Now counts real frame time, so the stopped time scale no longer matters and 0.5 + 0.25 gives
    // 0.75.
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    Step(0.25f);
    EXPECT_NEAR(animator->currentPose().normalizedTime, 0.75f, 1e-5f);

    animator->SetEnabled(false);
    Step(0.25f);
    EXPECT_NEAR(animator->currentPose().normalizedTime, 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, EventsAtNormalisedTimesFireEveryCycle) {
    auto* counter = robot->AddComponent<StepCounter>();
    animator->SetTrigger("Walk");
    StepFrames(4, 0.25f);  // one second of a half-second walk cycle
    // Two cycles with one footstep in each.
    EXPECT_EQ(counter->steps, 2);
}

TEST_F(AnimatorTest, MistakesAreReportedAndChangeNothing) {
    axe_test::ExpectWarning("Animator on");
    axe_test::ExpectError("AnimatorController");
    animator->SetTrigger("Jump");
    animator->SetTrigger("Jump");
    // The trigger was set twice, but the same mistake is reported once. It is not kept as pending
    // either.
    EXPECT_EQ(log->Count(LogChannel::Warning, "no transition uses the trigger 'Jump'"), 1);
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(animator->IsInState("Idle"));

    // Both transitions are refused as they are added. Stepping afterwards shows that neither takes
    // the robot out of Idle.
    controller->AddTransition("Idle", "Die", "");
    controller->AddTransition("Idle", "Nowhere", "Go");
    EXPECT_TRUE(log->Contains(LogChannel::Error, "transition Idle -> Die has neither a trigger nor an exit time"));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "transition Idle -> Nowhere names an unknown state"));
    StepFrames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));

    // Without a controller there is no state to run, and a step must still pass quietly.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    Step();
    EXPECT_EQ(bare->currentStateName(), "");
}
