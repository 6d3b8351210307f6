#include "platform/core/debug_assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::detail {

void DebugAssertFailed(std::string_view condition, std::string_view message, const char* file, int line) {
    // Straight to stderr: a log capture in a test must not swallow the reason for the abort.
    const std::string text = std::string(file) + ":" + std::to_string(line) + ": assertion (" + std::string(condition) +
                             ") failed: " + std::string(message) + "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform::detail
