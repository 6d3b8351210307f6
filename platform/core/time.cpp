/*
 * Keeps all clocks in one static record. The host calls BeginFrame once a frame, then
 * BeginFixedStep until it returns false, pairing each true with EndFixedStep. Between those two
 * calls inFixed switches deltaTime and time over to the fixed clock.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace platform {
namespace {

struct Clock {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f, timeScale = 1, maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixed = false;
};

Clock& Clocks() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() { return Clocks().inFixed ? Clocks().fixedDeltaTime : Clocks().deltaTime; }
float Time::unscaledDeltaTime() { return Clocks().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Clocks().inFixed ? Clocks().fixedTime : Clocks().time); }
double Time::timeAsDouble() { return Clocks().inFixed ? Clocks().fixedTime : Clocks().time; }
float Time::unscaledTime() { return static_cast<float>(Clocks().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clocks().realtime); }
float Time::fixedDeltaTime() { return Clocks().fixedDeltaTime; }
// The floor keeps the step above zero; with a zero step BeginFixedStep could return true for ever.
void Time::SetFixedDeltaTime(float seconds) { Clocks().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::fixedTime() { return static_cast<float>(Clocks().fixedTime); }
float Time::timeScale() { return Clocks().timeScale; }
void Time::SetTimeScale(float scale) { Clocks().timeScale = std::max(scale, 0.0f); }
float Time::maximumDeltaTime() { return Clocks().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { Clocks().maximumDeltaTime = std::max(seconds, Clocks().fixedDeltaTime); }
int Time::frameCount() { return Clocks().frameCount; }
bool Time::inFixedTimeStep() { return Clocks().inFixed; }

void Time::BeginFrame(float realSeconds) {
    Clock& c = Clocks();
    realSeconds = std::max(realSeconds, 0.0f);
    ++c.frameCount;
    c.realtime += realSeconds;
    c.unscaledDeltaTime = realSeconds;
    c.unscaledTime += realSeconds;
    // Capped before scaling: a 1 s stall at scale 2 advances game time by about 0.67 s, while the
    // unscaled clocks take the full second.
    c.deltaTime = std::min(realSeconds, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
}

bool Time::BeginFixedStep() {
    // The time owed is the gap between time and fixedTime, so a remainder carries over. From zero,
    // a 0.05 s frame with 0.02 s steps runs two, and the last 0.01 s waits for the next frame.
    Clock& c = Clocks();
    // A small tolerance keeps 0.02 s frames from drifting a step behind through rounding.
    if (c.fixedTime + c.fixedDeltaTime > c.time + 1e-7) return false;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixed = true;
    return true;
}

void Time::EndFixedStep() { Clocks().inFixed = false; }

void Time::Reset() { Clocks() = Clock{}; }

}  // namespace platform
