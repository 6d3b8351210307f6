// The debug assertion is on exactly where assert() is: it stops a Debug or sanitizer build with
// its message, and an NDEBUG build neither evaluates nor stops.

#include "platform/core/debug_assert.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugAssert, StopsWithItsMessageInDebugBuildsAndIsCompiledOutElsewhere) {
    int evaluated = 0;
    auto broken = [&] {
        ++evaluated;
        return false;
    };
#ifdef NDEBUG
    AXE_DEBUG_ASSERT(broken(), "never checked");
    EXPECT_EQ(evaluated, 0);
#else
    AXE_DEBUG_ASSERT(!broken(), "holds");
    EXPECT_EQ(evaluated, 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AXE_DEBUG_ASSERT(broken(), "the list lost its owner"), "assertion \\(broken\\(\\)\\) failed: the list lost its owner");
#endif
}

}  // namespace
