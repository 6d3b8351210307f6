/*
 * Runs frame tasks and delayed calls on a headless host and checks when their pieces run. The
 * fixture puts a Host script on a new object and hands it a list of strings; the script's frame
 * callbacks and many of the task bodies write into that list, so its order shows which phase a
 * resume landed in. A test starts work on the script, moves time on with Step, StepFrames or
 * AdvanceSeconds, then compares the record or a counter. Whatever a task holds by reference must
 * outlive its last resume. Delayed calls reuse the same script but are queued by name and delay.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "platform/tasks/task_runner.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;
using Calls = std::vector<std::string>;

namespace {

// Records, per frame, what phase it saw: Update and LateUpdate bracket the task phase.
struct Host : Script {
    // Borrowed, and dereferenced by the callbacks without a null check, so it has to be set before
    // the first frame is stepped.
    std::vector<std::string>* out = nullptr;
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override { out->push_back("LateUpdate"); }
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
};

// Two waits split the body into three pieces: the first belongs to the start call and the others
// need one frame each, so the task is over after two frames.
Task Steps(std::vector<std::string>& out) {
    out.push_back("step1");
    co_await NextFrame{};
    out.push_back("step2");
    co_await NextFrame{};
    out.push_back("step3");
}

Task Child(std::vector<std::string>& out, float seconds) {
    out.push_back("child start");
    co_await WaitForSeconds{seconds};
    out.push_back("child end");
}

// Awaiting a Task directly makes the child part of this task: there is no second StartCoroutine
// and no separate handle, and the parent's handle covers the child's wait as well.
Task Parent(std::vector<std::string>& out) {
    out.push_back("parent start");
    co_await Child(out, 0.1f);
    out.push_back("parent after child");
}

// Counts before it waits, so the start itself adds 1 and n further frames bring the counter to n +
// 1. It never ends by itself; only a stop from outside finishes it.
Task Forever(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

}  // namespace

class Tasks : public axe_test::HeadlessTest {
protected:
    // A fixture member lives until after TearDown, so a task that is still suspended when the test
    // body returns keeps a valid reference to it.
    std::vector<std::string> out;
    Host* script = nullptr;
    void SetUp() override {
        HeadlessTest::SetUp();
        script = GameObject::Create("Host")->AddComponent<Host>();
        script->out = &out;
    }
};

TEST_F(Tasks, FirstStepRunsAtOnceThenOncePerFrameBetweenUpdateAndLateUpdate) {
    script->StartCoroutine(Steps(out));
    // No frame has been stepped yet, so step1 can only have run inside StartCoroutine.
    EXPECT_EQ(out, (Calls{"step1"}));
    out.clear();
    Time::SetFixedDeltaTime(1.0f);  // keep fixed steps out of the picture
    Step();
    Step();
    Step();
    // Frame 1 resumes into step2 and frame 2 into step3, which ends the task; frame 3 therefore
    // shows the two callbacks with nothing between them.
    EXPECT_EQ(out, (Calls{"Update", "step2", "LateUpdate", "Update", "step3", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(Tasks, NestedTaskRunsInlineAndParentGoesOnWhenItEnds) {
    Coroutine handle = script->StartCoroutine(Parent(out));
    EXPECT_EQ(out, (Calls{"parent start", "child start"}));
    // 0.09 s falls short of the child's 0.1 s wait. The next 0.05 s makes 0.14 s in total, enough
    // for the child to end and the parent to finish after it.
    host->AdvanceSeconds(0.09f);
    EXPECT_TRUE(handle.isRunning());
    host->AdvanceSeconds(0.05f);
    EXPECT_FALSE(handle.isRunning());
    // How many frames and fixed steps fit into the time is not the point here, so the callback
    // entries are dropped and just the order of the task's own entries is compared.
    std::erase_if(out, [](const std::string& s) { return s == "Update" || s == "LateUpdate" || s == "FixedUpdate"; });
    EXPECT_EQ(out, (Calls{"parent start", "child start", "child end", "parent after child"}));
}

TEST_F(Tasks, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    bool gameDone = false, realDone = false;
    // The lambda captures nothing and takes its state as a parameter. Parameters are stored in the
    // coroutine frame, while captures would stay in the closure object, a temporary that is gone
    // once this statement ends and long before the task resumes.
    script->StartCoroutine([](bool& done) -> Task {
        co_await WaitForSeconds{0.5f};
        done = true;
    }(gameDone));
    script->StartCoroutine([](bool& done) -> Task {
        co_await WaitForSecondsRealtime{0.5f};
        done = true;
    }(realDone));
    // The scale changes after both waits have begun, so game time has to be followed as it passes;
    // a due time worked out in real seconds at the start would let the first task finish during
    // the 2 s.
    Time::SetTimeScale(0);
    host->AdvanceSeconds(2.0f);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    // The game-time wait made no progress during the pause and still needs its full 0.5 s; 0.52
    // leaves a small margin.
    host->AdvanceSeconds(0.52f);
    EXPECT_TRUE(gameDone);
}

TEST_F(Tasks, ZeroSecondWaitStillYieldsAFrame) {
    int frameSeen = -1;
    Step();
    script->StartCoroutine([](int& seen) -> Task {
        co_await WaitForSeconds{0};
        seen = Time::frameCount();
    }(frameSeen));
    // Still -1 after the start call: a zero wait suspends and does not run straight on. One frame
    // was stepped beforehand, so a resume in the very next frame reads frame count 2.
    EXPECT_EQ(frameSeen, -1);
    Step();
    EXPECT_EQ(frameSeen, 2);
}

TEST_F(Tasks, StoppedOnDeactivationNeverResumesEvenAfterReactivation) {
    int counter = 0;
    script->StartCoroutine(Forever(counter));
    StepFrames(3);
    // One count from the start and three from the frames.
    EXPECT_EQ(counter, 4);
    // Off and on again with no frame between, so a check of the active state made once per frame
    // would miss it. The counter staying at 4 shows that the deactivation itself ended the task.
    script->gameObject()->SetActive(false);
    script->gameObject()->SetActive(true);
    StepFrames(3);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(TaskRunner::Get().CountRunning(script), 0);
}

TEST_F(Tasks, DisablingTheComponentDoesNotStopItsTasks) {
    int counter = 0;
    script->StartCoroutine(Forever(counter));
    // Unlike deactivating the object, this leaves the task running: 1 at the start plus 2 frames
    // gives 3.
    script->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(counter, 3);
}

TEST_F(Tasks, StopByHandleAndStopAll) {
    int a = 0, b = 0;
    Coroutine first = script->StartCoroutine(Forever(a));
    script->StartCoroutine(Forever(b));
    // The first task is stopped before any frame, so a keeps the 1 from its start, while b goes on
    // to 2 in the next frame. Stopping by handle must not touch other tasks of the same script.
    script->StopCoroutine(first);
    EXPECT_FALSE(first.isRunning());
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    script->StopAllCoroutines();
    Step();
    EXPECT_EQ(b, 2);
    script->StopCoroutine(first);  // harmless twice
}

TEST_F(Tasks, TaskThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    Calls steps;
    script->StartCoroutine([](Script* self, Calls& s) -> Task {
        s.push_back("before");
        co_await NextFrame{};
        // The task is executing while its owner is deactivated. A coroutine frame may only be
        // destroyed while suspended, so the stop has to wait until the body reaches its next
        // co_await; the line after this one still runs.
        self->gameObject()->SetActive(false);
        s.push_back("after deactivation, same step");
        co_await NextFrame{};
        s.push_back("never");
    }(script, steps));
    StepFrames(3);
    EXPECT_EQ(steps, (Calls{"before", "after deactivation, same step"}));
}

TEST_F(Tasks, DestroyedOwnerDestroysTheFrame) {
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    // The pointer is taken by value and moved in, so the coroutine frame becomes the sole owner of
    // the int. The weak pointer can expire only when that frame is destroyed, which makes it a
    // probe for leaked frames.
    script->StartCoroutine([](std::shared_ptr<int> keep) -> Task {
        for (;;) {
            ++*keep;
            co_await NextFrame{};
        }
    }(std::move(alive)));
    // The step after Destroy gives the removal a frame in which to take effect before the probe is
    // read.
    Destroy(script->gameObject());
    Step();
    EXPECT_TRUE(watch.expired());  // the frame, and what it held, is gone
}

TEST_F(Tasks, EndOfFrameAndFixedUpdateWaitsLandInTheirPhases) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Step();  // settle Start
    out.clear();
    script->StartCoroutine([](Calls& o) -> Task {
        co_await WaitForEndOfFrame{};
        o.push_back("end of frame");
        // Reached at the end of a frame whose fixed step has already run, so it waits for the next
        // one. The script's own FixedUpdate comes first in that step, then the task resumes.
        co_await WaitForFixedUpdate{};
        o.push_back("after fixed");
    }(out));
    Step();
    Step();
    // Started after frame 1 ended, so the first end of frame is frame 2's; the fixed step of frame 3
    // comes before its Update.
    EXPECT_EQ(out, (Calls{"FixedUpdate", "Update", "LateUpdate", "end of frame", "FixedUpdate", "after fixed", "Update",
                          "LateUpdate"}));
}

TEST_F(Tasks, WaitUntilGoesOnAtOnceWhenAlreadyTrueElseWhenItBecomesTrue) {
    bool flag = true;
    Calls steps;
    script->StartCoroutine([](bool& f, Calls& s) -> Task {
        // The predicate is tested before suspending, so a true flag lets "first" be recorded
        // inside the start call. It captures the reference parameter f, which lives in the
        // coroutine frame, and so sees changes the test makes to flag later.
        co_await WaitUntil{[&] { return f; }};
        s.push_back("first");
        f = false;
        co_await WaitUntil{[&] { return f; }};
        s.push_back("second");
    }(flag, steps));
    EXPECT_EQ(steps, (Calls{"first"}));
    StepFrames(3);
    EXPECT_EQ(steps.size(), 1u);
    flag = true;
    // The flag alone resumes nothing; the predicate is tested again when a frame is stepped.
    Step();
    EXPECT_EQ(steps, (Calls{"first", "second"}));
}

TEST_F(Tasks, AwaitingAnotherRunningTaskWaitsForItsEnd) {
    Coroutine inner = script->StartCoroutine([](Calls& o) -> Task {
        co_await WaitForSeconds{0.05f};
        o.push_back("inner done");
    }(out));
    // The handle refers to a task that was started on its own and runs by itself. Awaiting it only
    // waits for its end, whereas awaiting a Task runs that task inside the caller.
    script->StartCoroutine([](Coroutine c, Calls& o) -> Task {
        co_await c;
        o.push_back("outer done");
    }(inner, out));
    host->AdvanceSeconds(0.2f);
    std::erase_if(out, [](const std::string& s) { return s == "Update" || s == "LateUpdate" || s == "FixedUpdate"; });
    EXPECT_EQ(out, (Calls{"inner done", "outer done"}));
}

TEST_F(Tasks, StartOnInactiveObjectIsRefusedWithAnError) {
    axe_test::ExpectError("Coroutine couldn");
    int counter = 0;
    script->gameObject()->SetActive(false);
    Coroutine c = script->StartCoroutine(Forever(counter));
    EXPECT_FALSE(c.isRunning());
    // Zero means that the body was not entered at all, not even for the first piece that normally
    // runs inside the start call.
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "inactive"));
}

TEST_F(Tasks, ExceptionInANestedTaskStopsTheWholeTaskWithALogLine) {
    axe_test::ExpectError("Exception in a frame task: bad step; the task stops");
    Calls steps;
    script->StartCoroutine([](Calls& s) -> Task {
        // The child throws after a wait, so the exception arises during a frame and not inside
        // StartCoroutine. The parent is not resumed past this await, and the task no longer counts
        // as running.
        co_await [](Calls& s2) -> Task {
            co_await NextFrame{};
            s2.push_back("throwing");
            throw std::runtime_error("bad step");
        }(s);
        s.push_back("never");
    }(steps));
    StepFrames(2);
    EXPECT_EQ(steps, (Calls{"throwing"}));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "bad step"));
    EXPECT_EQ(TaskRunner::Get().CountRunning(script), 0);
}

// Shares the script and set-up of Tasks; the separate type gives these tests their own suite name.
class DelayedCalls : public Tasks {};

TEST_F(DelayedCalls, FireOnGameTimeInDueOrderAndCanBeCancelled) {
    Calls fired;
    // Queued in the order 0.3, 0.1, 0.2, so firing in insertion order would show up as "late"
    // before "early".
    script->Invoke("late", 0.3f, [&] { fired.push_back("late"); });
    script->Invoke("early", 0.1f, [&] { fired.push_back("early"); });
    script->Invoke("cancelled", 0.2f, [&] { fired.push_back("cancelled"); });
    EXPECT_TRUE(script->IsInvoking("cancelled"));
    script->CancelInvoke("cancelled");
    EXPECT_FALSE(script->IsInvoking("cancelled"));
    Time::SetTimeScale(0);
    // A full second of real time passes, beyond all the delays, yet nothing is due because game
    // time stands still.
    host->AdvanceSeconds(1.0f);
    EXPECT_TRUE(fired.empty());
    Time::SetTimeScale(1);
    host->AdvanceSeconds(0.5f);
    EXPECT_EQ(fired, (Calls{"early", "late"}));
    // Without a name the question covers any pending call of this script.
    EXPECT_FALSE(script->IsInvoking());
}

TEST_F(DelayedCalls, RepeatingCallsGoOnThroughDeactivationUntilCancelled) {
    int count = 0;
    script->InvokeRepeating("tick", 0.1f, 0.1f, [&] { ++count; });
    // Deactivated before the first call is due, so the three calls at 0.1, 0.2 and 0.3 s all come
    // from an inactive object. The next would be at 0.4 s, past the 0.35 s advanced.
    script->gameObject()->SetActive(false);
    host->AdvanceSeconds(0.35f);
    EXPECT_EQ(count, 3);
    script->CancelInvoke();
    host->AdvanceSeconds(0.5f);
    EXPECT_EQ(count, 3);
}

TEST_F(DelayedCalls, DestroyedOwnerCancelsItsCalls) {
    int count = 0;
    script->Invoke("x", 0.1f, [&] { ++count; });
    // Destroyed before the call is due at 0.1 s; the 0.5 s that follow would have fired it.
    Destroy(script->gameObject());
    host->AdvanceSeconds(0.5f);
    EXPECT_EQ(count, 0);
}

TEST_F(DelayedCalls, AThrowingCallIsLoggedAndTheOthersStillFire) {
    axe_test::ExpectError("Exception in a delayed call: bad call");
    axe_test::ExpectError("Exception in a delayed call: unknown exception");
    // Pairs the text expected in the log with a call that throws. The int is not a std::exception
    // and has no message to report, so a general text stands in for it.
    const std::vector<std::pair<const char*, std::function<void()>>> throwers = {
        {"bad call", [] { throw std::runtime_error("bad call"); }},
        {"unknown exception", [] { throw 42; }},
    };
    for (const auto& [logged, thrower] : throwers) {
        SCOPED_TRACE(logged);
        Calls fired;
        script->Invoke("throws", 0.1f, thrower);
        // Due after the throwing call but within the same 0.3 s, so it fires only if the exception
        // does not end the processing of delayed calls.
        script->Invoke("after", 0.2f, [&] { fired.push_back("after"); });
        EXPECT_NO_THROW(host->AdvanceSeconds(0.3f));
        EXPECT_EQ(fired, (Calls{"after"}));
        EXPECT_TRUE(log->Contains(LogChannel::Error, logged));
        // The pass closed: a call made later still runs.
        script->Invoke("later", 0.1f, [&] { fired.push_back("later"); });
        host->AdvanceSeconds(0.2f);
        EXPECT_EQ(fired, (Calls{"after", "later"}));
        // The call that threw is used up like any other and does not stay pending for another try.
        EXPECT_FALSE(script->IsInvoking());
    }
}
