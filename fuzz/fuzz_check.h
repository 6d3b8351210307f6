#pragma once
// What every fuzz target shares: a quiet log and a check that stops the run where it fails.

#include <cstdio>
#include <cstdlib>

#include "platform/app/debug.h"

namespace axe_fuzz {

/// Log lines of bad input are expected by the thousand; printing them would be most of the work.
inline void QuietLog() { platform::Debug::SetConsoleEnabled(false); }

}  // namespace axe_fuzz

// A broken promise of the code under test: libFuzzer keeps the input that made it.
#define FUZZ_CHECK(cond)                                                              \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
