#pragma once
// One throwing hook must not keep the others, or the frame, from running.

#include <exception>
#include <string>

#include "platform/app/debug.h"
#include "platform/core/object.h"

namespace platform {

/// Calls `f`; anything it throws is logged as "Exception in <hook> of <who>" and swallowed.
template <class F>
void Guarded(const Object& who, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in ") + hook + " of " + who.ToString() + ": " + e.what());
    } catch (...) {
        Debug::LogError(std::string("Exception in ") + hook + " of " + who.ToString());
    }
}

}  // namespace platform
