/*
 * Runs an operation through the frame loop and checks that a completion callback which throws
 * neither stops the callbacks after it nor escapes into the frame.
 */
#include "platform/core/async_operation.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

// Completes on its second step, as a load finishing a frame after it began.
struct TwoStepOperation : AsyncOperation {
    int steps = 0;
    void Step() override {
        if (++steps == 2) Complete();
    }
};

}  // namespace

class AsyncOperationTest : public axe_test::HeadlessTest {};

TEST_F(AsyncOperationTest, AThrowingCompletionCallbackIsLoggedAndTheOthersStillRun) {
    axe_test::ExpectError("Exception in a completion callback: bad listener");
    axe_test::ExpectError("Exception in a completion callback: unknown exception");
    auto op = std::make_shared<TwoStepOperation>();
    std::vector<int> heard;
    op->OnCompleted([&](AsyncOperation&) { heard.push_back(1); });
    // The two throwers differ in kind: a std::exception has a message that can be logged, a thrown
    // int has none and is reported as unknown. The last callback must still run after both.
    op->OnCompleted([](AsyncOperation&) { throw std::runtime_error("bad listener"); });
    op->OnCompleted([](AsyncOperation&) { throw 42; });
    op->OnCompleted([&](AsyncOperation&) { heard.push_back(4); });
    AsyncOperation::Begin(op);
    // Three frames are one more than the operation needs, so an operation still being stepped
    // after completion would show steps == 3.
    EXPECT_NO_THROW(StepFrames(3));
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->steps, 2);  // forgotten once done
    EXPECT_EQ(heard, (std::vector<int>{1, 4}));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "bad listener"));
    EXPECT_TRUE(log->Contains(LogChannel::Error, "Exception in a completion callback: unknown exception"));
}
