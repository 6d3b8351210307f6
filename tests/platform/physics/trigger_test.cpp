/*
 * Checks trigger enter and exit callbacks and the motion of rigid bodies, frame by frame. Scripts
 * on the test objects write the callbacks they receive into one shared list, which a test takes
 * and clears between frames. The physics step comes before Update within a frame, so a move made
 * in Update is noticed one frame later, while a move made by the test itself between frames is
 * noticed in the next. Many expectations compare the whole list, so order and repeats count as
 * well as presence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;
using Calls = std::vector<std::string>;

namespace {

// Writes "<object> enter|exit <other object>" for each trigger callback its object receives.
class TriggerLog : public Script {
public:
    // Points at the fixture's list and is not owned. It must be set before the first callback,
    // which uses it without a null check.
    Calls* calls = nullptr;
    // Optional; runs after the entry is written, so a callback that throws or switches its object
    // off has still been recorded.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        calls->push_back(gameObject()->name() + " enter " + other.gameObject()->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        calls->push_back(gameObject()->name() + " exit " + other.gameObject()->name());
    }
};

class OnUpdate : public Script {
public:
    // May be left empty, in which case Update does nothing.
    std::function<void()> fn;

protected:
    void Update() override {
        if (fn) fn();
    }
};

class Triggers : public axe_test::HeadlessTest {
protected:
    // One physics step per frame.
    static constexpr float kFixed = 0.02f;

    // A unit box, so two of them overlap along z when their centres are less than 1 apart. With
    // logged false the object gets no script and hears nothing, which keeps it out of the shared
    // list.
    GameObject* Box(const std::string& name, glm::vec3 position, bool trigger, bool logged = true) {
        GameObject* obj = GameObject::Create(name);
        obj->transform().SetPosition(position);
        obj->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
        if (logged) obj->AddComponent<TriggerLog>()->calls = &calls;
        return obj;
    }
    // Leaves the list empty, so the next check sees only what was called since this one.
    Calls Take() { return std::exchange(calls, {}); }
    void Frame() { Step(kFixed); }

    Calls calls;
};

TEST_F(Triggers, MovedInUpdateEntersAtTheNextStepAndExitsWhenMovedAway) {
    GameObject* robot = Box("robot", {0, 0, 0}, true);
    robot->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* axe = Box("axe", {0, 0, 5}, false);
    glm::vec3 axeTarget{0, 0, 5};
    // The target is captured by reference: changing the variable later moves the axe in the next
    // Update.
    axe->AddComponent<OnUpdate>()->fn = [&] { axe->transform().SetPosition(axeTarget); };
    Frame();
    EXPECT_TRUE(Take().empty());

    // At 0.9 apart, boxes with half sizes of 0.5 overlap by 0.1.
    axeTarget = {0, 0, 0.9f};  // the boxes touch
    Frame();                   // moved in this frame's Update, after its physics step
    EXPECT_TRUE(Take().empty());
    Frame();
    EXPECT_EQ(Take(), (Calls{"robot enter axe", "axe enter robot"}));  // creation order
    Frame();
    EXPECT_TRUE(Take().empty()) << "a lasting overlap enters once";

    axeTarget = {0, 0, 1.2f};
    // The first frame's Update moves the axe to 1.2, leaving a gap of 0.2; the second frame's
    // physics step notices that it left.
    StepFrames(2, kFixed);
    EXPECT_EQ(Take(), (Calls{"robot exit axe", "axe exit robot"}));
}

TEST_F(Triggers, EveryWayOfLeavingEndsTheOverlapAtTheNextStepAndComingBackEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(GameObject* axe)> leave;
        // Null where the object or collider is destroyed and cannot come back. The loop below also
        // uses that to grant a destroy one more frame.
        std::function<void(GameObject* axe)> back;
        Calls exits;
    } cases[] = {
        {"collider disabled", [](GameObject* a) { a->GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject* a) { a->GetComponent<Collider>()->SetEnabled(true); }, {"robot exit axe", "axe exit robot"}},
        // The axe's own scripts are inactive with it: only the robot hears of it.
        {"object deactivated", [](GameObject* a) { a->SetActive(false); }, [](GameObject* a) { a->SetActive(true); },
         {"robot exit axe"}},
        {"parent deactivated", [](GameObject* a) { a->transform().parent()->gameObject()->SetActive(false); },
         [](GameObject* a) { a->transform().parent()->gameObject()->SetActive(true); }, {"robot exit axe"}},
        {"object destroyed", [](GameObject* a) { Destroy(a); }, nullptr, {"robot exit axe"}},
        {"collider destroyed", [](GameObject* a) { Destroy(a->GetComponent<Collider>()); }, nullptr,
         {"robot exit axe", "axe exit robot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Begins each case anew. The exact call lists below rely on no robot or axe from the
        // previous case still lying at the origin.
        host->Start();
        GameObject* holder = GameObject::Create("holder");
        Box("robot", {0, 0, 0}, true);
        GameObject* axe = Box("axe", {0, 0, 0.5f}, false);
        axe->transform().SetParent(&holder->transform());
        Frame();
        ASSERT_EQ(Take(), (Calls{"robot enter axe", "axe enter robot"}));

        c.leave(axe);
        Frame();  // a destroy takes effect at the end of this frame
        // The collider was still there for this frame's physics step, so its exit can only come in
        // the next one.
        if (!c.back) Frame();
        EXPECT_EQ(Take(), c.exits);
        Frame();
        EXPECT_TRUE(Take().empty()) << "exits are sent once";
        if (c.back) {
            c.back(axe);
            Frame();
            EXPECT_EQ(Take(), (Calls{"robot enter axe", "axe enter robot"}));
        }
    }
}

TEST_F(Triggers, DestroyedColliderIsStillReadableDuringItsExit) {
    Box("robot", {0, 0, 0}, true, false);
    // Shares the robot's place, so both triggers meet the axe and also each other.
    GameObject* detector = Box("detector", {0, 0, 0}, true, false);
    const int axeLayer = 7;
    GameObject* axe = Box("axe", {0, 0, 0.5f}, false, false);
    axe->SetLayer(axeLayer);
    // Reads the other object inside the callback, the moment at which a destroyed collider must
    // still give its object and layer.
    struct Watch : Script {
        std::vector<int> exitLayers;
        std::vector<bool> exitDestroyed;
        void OnTriggerExit(Collider& other) override {
            exitLayers.push_back(other.gameObject()->layer());
            exitDestroyed.push_back(other.IsDestroyed());
        }
    };
    auto* watch = detector->AddComponent<Watch>();
    Step(kFixed);
    Destroy(axe);
    // The axe goes at the end of the first frame, and the second frame's step sends the exit with
    // IsDestroyed already true.
    StepFrames(2, kFixed);
    // The robot and the detector still overlap each other: only the axe left.
    EXPECT_EQ(watch->exitLayers, (std::vector<int>{axeLayer}));
    EXPECT_EQ(watch->exitDestroyed, (std::vector<bool>{true}));
}

TEST_F(Triggers, ExitsComeBeforeEntersAndCallbacksMayDeactivateAtOnce) {
    Box("a", {0, 0, 0}, true);
    GameObject* b = Box("b", {0, 0, 3}, true);
    GameObject* c = Box("c", {0, 0, 0.5f}, false);
    Step(kFixed);
    ASSERT_EQ(Take(), (Calls{"a enter c", "c enter a"}));

    // c jumps from a to b; b, on meeting c, switches itself off during the callback.
    c->transform().SetPosition({0, 0, 3.5f});
    // Switching b off here must not cut short the pair being reported: c still hears of the
    // meeting in the same step.
    b->GetComponent<TriggerLog>()->onEnter = [b](Collider&) { b->SetActive(false); };
    Step(kFixed);
    // The overlap with a ends before the one with b begins, though both changes are found in one
    // step.
    EXPECT_EQ(Take(), (Calls{"a exit c", "c exit a", "b enter c", "c enter b"}));
    Step(kFixed);
    // b is inactive by now and gets no callback, so only c hears that the overlap ended.
    EXPECT_EQ(Take(), (Calls{"c exit b"}));
}

TEST_F(Triggers, CollidersOfOneBodyNeverMeetButOtherBodiesDo) {
    GameObject* robot = Box("robot", {0, 0, 0}, true);
    robot->AddComponent<Rigidbody>();
    GameObject* shield = GameObject::Create("shield");
    shield->transform().SetParent(&robot->transform(), false);
    shield->AddComponent<SphereCollider>()->SetIsTrigger(true);
    shield->AddComponent<TriggerLog>()->calls = &calls;
    Step(kFixed);
    // The shield has no body of its own, so its collider belongs to the robot's body, and two
    // colliders of one body do not trigger each other.
    EXPECT_TRUE(Take().empty());

    // Its own body now: the two are separate and meet.
    shield->AddComponent<Rigidbody>();
    Step(kFixed);
    EXPECT_EQ(Take(), (Calls{"robot enter shield", "shield enter robot"}));
    EXPECT_EQ(shield->GetComponent<Collider>()->attachedRigidbody(), shield->GetComponent<Rigidbody>());
}

TEST_F(Triggers, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    axe_test::ExpectError("Exception in OnTriggerEnter of b");
    Box("a", {0, 0, 0}, true);
    GameObject* b = Box("b", {0, 0, 0.5f}, false);
    b->GetComponent<TriggerLog>()->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    Step(kFixed);
    // b's entry is present because it is written before the throw.
    EXPECT_EQ(Take(), (Calls{"a enter b", "b enter a"}));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "boom"));
}

class Bodies : public axe_test::HeadlessTest {};

TEST_F(Bodies, VelocitiesMoveNonKinematicBodiesEachStepAndMovePositionIsSeenAtOnce) {
    axe_test::ExpectWarning("Rigidbody on");
    GameObject* free = GameObject::Create("free");
    auto* body = free->AddComponent<Rigidbody>();
    free->AddComponent<BoxCollider>();
    body->SetVelocity({1, 0, 0});
    // Ten steps of 0.02 s make 0.2 s, so the rate is 90 degrees per 0.2 s, given in radians per
    // second.
    body->SetAngularVelocity({0, glm::radians(90.0f) / 0.2f, 0});  // a quarter turn in 10 steps
    GameObject* held = GameObject::Create("held");
    auto* kinematic = held->AddComponent<Rigidbody>();
    // A kinematic body ignores its velocity, so this one must still be at the origin after the ten
    // steps.
    kinematic->SetIsKinematic(true);
    kinematic->SetVelocity({1, 0, 0});

    StepFrames(10, 0.02f);
    // 1 unit per second over 0.2 s gives 0.2.
    EXPECT_NEAR(free->transform().position().x, 0.2f, 1e-5f);
    // A quarter turn about y takes forward from +z to +x.
    EXPECT_NEAR(glm::distance(free->transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(held->transform().position(), glm::vec3(0));

    body->SetVelocity({0, 0, 0});
    body->MovePosition({0, 0, 10});
    RaycastHit hit;
    // No frame runs between the move and the cast. The unit box at z 10 starts at 9.5, and its
    // quarter turn does not change that extent.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);

    body->MovePosition({NAN, 0, 0});
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "non-finite position refused"));
    // The refused move left the last good position in place.
    EXPECT_EQ(free->transform().position(), glm::vec3(0, 0, 10));
}

TEST_F(Bodies, SecondRigidbodyOnAnObjectIsRefused) {
    axe_test::ExpectError("'twice' already has a Rigidbody; the second one is ignored");
    GameObject* obj = GameObject::Create("twice");
    obj->AddComponent<Rigidbody>();
    obj->AddComponent<Rigidbody>();
    EXPECT_TRUE(log->Contains(LogChannel::Error, "'twice' already has a Rigidbody"));
}

}  // namespace
