#pragma once
// One frame of the engine, in a fixed order, and the application events. Hosts (headless,
// desktop) own the clock and the event source and call RunFrame once a frame.
//
//  1 clocks   2 application events, input   3 fixed steps: FixedUpdate, physics, fixed waits
//  4 UI pointer events   5 Start, Update   6 operations, frame waits, delayed calls, then
//  animation players   7 LateUpdate   8 UI state settles (layout, tints), drawing, then OnGUI
//  9 end-of-frame waits
//  10 pending destroys

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// Points in the frame where engine subsystems (input, physics, UI events, animation, drawing)
/// plug in. Animation runs after Update and the frame's tasks, so LateUpdate sees the pose;
/// BeforeDraw lets state that drawing reads settle first, whatever order Draw hooks run in.
enum class EnginePhase { Input, PhysicsStep, PointerEvents, BeforeDraw, Draw, AfterGui, Animation };

class Engine {
public:
    static Engine& Get();

    /// Registers a subsystem's step; it stays for the life of the process. Returns a token.
    static int AddHook(EnginePhase phase, std::function<void()> fn);
    /// Drops the phase, reset or shutdown hook of `token`; an unknown token is a no-op. Not from
    /// inside a hook: the phase being run may then skip one.
    static void RemoveHook(int token);
    /// Called by Reset so a subsystem can drop its state for a fresh engine.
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
    static void RunHooks(EnginePhase phase);

    std::vector<Event> _events;
    bool _running = false;
    bool _quitPosted = false;
    bool _focus = true;
    bool _paused = false;
};

}  // namespace platform
