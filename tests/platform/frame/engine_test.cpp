/*
 * Checks when engine hooks run within a frame, by letting hooks and script callbacks write names
 * into one shared call log and comparing the order. Hooks are registered with the engine itself
 * and not with a host, so they can be added before the host starts. For the same reason each test
 * removes its own by token at the end: the lambdas refer to local variables that die with the
 * test.
 */
#include "platform/frame/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "tests/support/headless_test.h"

using namespace platform;

namespace {

TEST(EngineHooks, HookAddedWhileHooksRunWaitsForTheNextRunAndBreaksNothing) {
    axe_test::CallLog calls;
    // Stays -1 until the first run, so that outer adds its 64 hooks once and not again on later
    // runs.
    int inner = -1;
    const int outer = Engine::AddHook(EnginePhase::Draw, [&] {
        calls.Add("outer");
        // Enough new hooks to move the list while this one runs.
        if (inner < 0)
            for (int i = 0; i < 64; ++i) inner = Engine::AddHook(EnginePhase::AfterGui, [&calls, i] {
                // One of the 64 writes to the log, which keeps the expected list short.
                if (i == 0) calls.Add("inner");
            });
    });
    HeadlessHost host;
    host.Start();
    host.Step();
    // AfterGui comes later than Draw in the same frame, so a single Step already reaches the hooks
    // that Draw added.
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"outer", "inner"}));
    Engine::RemoveHook(outer);
    // inner holds the last token handed out, so the 64 tokens are inner - 63 to inner. This counts
    // on tokens being consecutive.
    for (int token = inner - 63; token <= inner; ++token) Engine::RemoveHook(token);
}

// Each phase's hook notes itself and, through a script, where the frame's script calls fall.
struct FrameNotes : Script {
    // The callbacks use this without a null check, so it must be set before the first Step.
    axe_test::CallLog* calls = nullptr;
    void FixedUpdate() override { calls->Add("FixedUpdate"); }
    void Update() override { calls->Add("Update"); }
    void LateUpdate() override { calls->Add("LateUpdate"); }
    void OnGUI() override { calls->Add("OnGUI"); }
};

TEST(EngineHooks, PhasesRunInTheOrderTheyAreDeclaredAroundTheScriptCalls) {
    axe_test::CallLog calls;
    const std::pair<EnginePhase, const char*> phases[] = {
        {EnginePhase::Input, "Input"},           {EnginePhase::PhysicsStep, "PhysicsStep"},
        {EnginePhase::PointerEvents, "PointerEvents"}, {EnginePhase::Animation, "Animation"},
        {EnginePhase::BeforeDraw, "BeforeDraw"}, {EnginePhase::Draw, "Draw"},
        {EnginePhase::AfterGui, "AfterGui"},     {EnginePhase::EndOfFrame, "EndOfFrame"},
    };
    std::vector<int> tokens;
    for (const auto& [phase, name] : phases) tokens.push_back(Engine::AddHook(phase, [&calls, n = name] { calls.Add(n); }));
    HeadlessHost host;
    host.Start();
    GameObject::Create("Notes")->AddComponent<FrameNotes>()->calls = &calls;
    host.Step(0.02f);  // one fixed step
    host.Step(0.02f);
    // Drops what the first two frames logged, so that the comparison covers exactly one frame.
    calls.Take();
    host.Step(0.02f);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Input", "FixedUpdate", "PhysicsStep", "PointerEvents", "Update",
                                                      "Animation", "LateUpdate", "BeforeDraw", "Draw", "OnGUI",
                                                      "AfterGui", "EndOfFrame"}));
    for (int token : tokens) Engine::RemoveHook(token);
}

}  // namespace
