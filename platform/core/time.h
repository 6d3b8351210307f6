#pragma once
// The engine's clocks. Game time follows the time scale; real time does not. The host advances
// them once a frame; during FixedUpdate, deltaTime and time read the fixed step's values.

namespace platform {

class Time {
public:
    /// Scaled seconds of this frame (fixedDeltaTime inside FixedUpdate), capped by maximumDeltaTime.
    static float deltaTime();
    /// Seconds of this frame, not scaled and not capped.
    static float unscaledDeltaTime();
    /// Scaled seconds since start-up (the fixed clock inside FixedUpdate).
    static float time();
    static float unscaledTime();
    /// Seconds since start-up on the real clock; in headless, the sum of stepped frame times.
    static float realtimeSinceStartup();
    static double timeAsDouble();

    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// The scaled game time of the current fixed step.
    static float fixedTime();
    static float timeScale();
    /// 0 freezes game time, fixed steps and game-time waits; real-time waits go on.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// Frames begun since start-up; 1 during the first frame.
    static int frameCount();
    /// True while the host runs FixedUpdate and the physics step.
    static bool inFixedTimeStep();

    // ---- host side ----
    /// Starts a new frame that took `realSeconds` on the real clock.
    static void BeginFrame(float realSeconds);
    /// Takes one owed fixed step off the accumulator; false when none is owed.
    static bool BeginFixedStep();
    static void EndFixedStep();
    /// Back to the state at start-up (frame 0, scale 1, defaults).
    static void Reset();
};

}  // namespace platform
