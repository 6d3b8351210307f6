#include "platform/frame/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/headless_host.h"
#include "tests/support/headless_test.h"

using namespace platform;

namespace {

TEST(EngineHooks, HookAddedWhileHooksRunWaitsForTheNextRunAndBreaksNothing) {
    axe_test::CallLog calls;
    int inner = -1;
    const int outer = Engine::AddHook(EnginePhase::Draw, [&] {
        calls.Add("outer");
        // Enough new hooks to move the list while this one runs.
        if (inner < 0)
            for (int i = 0; i < 64; ++i) inner = Engine::AddHook(EnginePhase::AfterGui, [&calls, i] {
                if (i == 0) calls.Add("inner");
            });
    });
    HeadlessHost host;
    host.Start();
    host.Step();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"outer", "inner"}));
    Engine::RemoveHook(outer);
    for (int token = inner - 63; token <= inner; ++token) Engine::RemoveHook(token);
}

}  // namespace
