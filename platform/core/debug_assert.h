#pragma once
// AXE_DEBUG_ASSERT(condition, message): a broken invariant, a programmer's mistake that a log line
// alone would hide, stops the Debug and sanitizer builds at once with the message. Builds with
// NDEBUG (RelWithDebInfo, Release) never evaluate it (what it names still counts as used) and go
// on with the caller's logged fallback. Never for bad input or states a caller may reach on purpose.

#include <string_view>

namespace platform::detail {

[[noreturn]] void DebugAssertFailed(std::string_view condition, std::string_view message, const char* file, int line);

}  // namespace platform::detail

#ifdef NDEBUG
#define AXE_DEBUG_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0), (void)sizeof(message))
#else
#define AXE_DEBUG_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::platform::detail::DebugAssertFailed(#condition, (message), __FILE__, __LINE__))
#endif
