#pragma once
// One frame of the engine, in a fixed order, and the application events. Hosts (headless,
// desktop) own the clock and the event source and call RunFrame once a frame.
//
//  1 clocks   2 application events, input   3 Start of scripts alive since the last frame
//  4 fixed steps: FixedUpdate, physics, fixed waits   5 UI pointer events   6 Start (scripts
//  made since), Update   7 operations (scene loads asked for in an earlier frame activate
//  here), frame waits, delayed calls   8 animation   9 LateUpdate   10 UI state settles
//  (layout, tints), drawing, then OnGUI and its drawing   11 end-of-frame waits
//  12 pending destroys   13 end-of-frame clean-up (ended sounds)
//
// The engine's own subsystems are wired into the phases in one list, in engine.cpp.

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// Points in the frame where subsystems plug in, in the order they run. Animation runs after
/// Update and the frame's tasks, so LateUpdate sees the pose; BeforeDraw lets state that drawing
/// reads settle first, whatever order Draw hooks run in; AfterGui draws what OnGUI asked for.
enum class EnginePhase { Input, PhysicsStep, PointerEvents, Animation, BeforeDraw, Draw, AfterGui, EndOfFrame };

class Engine {
public:
    static Engine& Get();

    /// Registers a step from outside the engine's own list (a host's drawing); within its phase
    /// it runs after the engine's subsystems, in the order added. Returns a token.
    static int AddHook(EnginePhase phase, std::function<void()> fn);
    /// Drops the phase, reset or shutdown hook of `token`; an unknown token is a no-op. Not from
    /// inside a hook: the phase being run may then skip one.
    static void RemoveHook(int token);
    /// Called by Reset, after the engine's own subsystems are reset, so code outside the engine
    /// (the framework) can drop its state for a fresh engine.
    static int AddResetHook(std::function<void()> fn);

    /// Everything back to a fresh process: objects, tasks, clocks, operations, scenes.
    void Reset();
    /// BeforeFirstScene functions, then the first scene; false when no scene could be built.
    bool Start();
    /// One whole frame that took `realSeconds` on the real clock.
    void RunFrame(float realSeconds);

    /// Application events, delivered in order at the next frame's event phase.
    void PostFocus(bool hasFocus);
    void PostPause(bool paused);
    /// The next frame delivers OnApplicationQuit, then shuts down instead of going on.
    void PostQuit();

    bool isRunning() const { return _running; }
    bool hasFocus() const { return _focus; }
    bool isPaused() const { return _paused; }

    /// OnApplicationQuit to every live script, then every object destroyed with its callbacks,
    /// then the shutdown hooks, then the preferences saved. Safe to call twice.
    void Shutdown();
    /// Called by Shutdown after the objects are gone, in the order added. Returns a token.
    static int AddShutdownHook(std::function<void()> fn);

private:
    enum class EventKind { Focus, Pause, Quit };
    struct Event {
        EventKind kind;
        bool value;
    };
    bool DeliverEvents();  // false when the application quits
    static void RunPhase(EnginePhase phase);

    std::vector<Event> _events;
    bool _running = false;
    bool _quitPosted = false;
    bool _focus = true;
    bool _paused = false;
};

}  // namespace platform
