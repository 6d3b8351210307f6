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

Clock& C() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(C().inFixed ? C().fixedTime : C().time); }
double Time::timeAsDouble() { return C().inFixed ? C().fixedTime : C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtime); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { C().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = std::max(scale, 0.0f); }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { C().maximumDeltaTime = std::max(seconds, C().fixedDeltaTime); }
int Time::frameCount() { return C().frameCount; }
bool Time::inFixedTimeStep() { return C().inFixed; }

void Time::BeginFrame(float realSeconds) {
    Clock& c = C();
    realSeconds = std::max(realSeconds, 0.0f);
    ++c.frameCount;
    c.realtime += realSeconds;
    c.unscaledDeltaTime = realSeconds;
    c.unscaledTime += realSeconds;
    c.deltaTime = std::min(realSeconds, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
}

bool Time::BeginFixedStep() {
    Clock& c = C();
    // A small tolerance keeps 0.02 s frames from drifting a step behind through rounding.
    if (c.fixedTime + c.fixedDeltaTime > c.time + 1e-7) return false;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixed = true;
    return true;
}

void Time::EndFixedStep() { C().inFixed = false; }

void Time::Reset() { C() = Clock{}; }

}  // namespace platform
