/*
 * Serves random numbers from one process-wide stream behind a mutex; NextUInt advances it, and
 * both Range overloads and value() shape its 32 bits. Each draw shifts the sequence for later
 * callers, so repeating a run needs the same order of calls as well as the same seed.
 */
#include "platform/app/random.h"

#include <mutex>

namespace platform {
namespace {

// xorshift128: small state, fast, good enough for gameplay; seeded the usual way.
struct State {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
    void Seed(std::uint32_t seed) {
        x = seed;
        // Even seed 0 gives y = 1, so the state cannot start all zero, where xorshift would stay
        // forever.
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    std::uint32_t Next() {
        std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
State& Stream() {
    static State s = [] {
        State st;
        st.Seed(0x2545F491u);
        return st;
    }();
    return s;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::lock_guard lock(Mutex());
    Stream().Seed(seed);
}

std::uint32_t Random::NextUInt() {
    std::lock_guard lock(Mutex());
    return Stream().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because INT_MIN to INT_MAX spans 4294967295, which overflows an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace platform
