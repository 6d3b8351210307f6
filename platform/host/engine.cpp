/*
 * Runs the engine's frame with no subsystem list of its own: input, physics, pointer events,
 * animation and drawing take part through hooks registered for a phase. RunFrame delivers the
 * queued application events, then alternates world and task calls with RunHooks. Reset and
 * Shutdown each finish by calling their own hook list, which lets subsystems drop state or close
 * down. Hooks sit in a static apart from the Engine object and survive Reset.
 */
#include "platform/host/engine.h"

#include <algorithm>
#include <utility>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/screen.h"
#include "platform/core/async_operation.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"
#include "platform/io/resources.h"
#include "platform/io/web_request.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/tasks/task_runner.h"

namespace platform {
namespace {

struct Hook {
    int token;
    EnginePhase phase;
    std::function<void()> fn;
};

// The three lists draw tokens from one counter, so RemoveHook can erase by token from all of them
// and hit at most one hook.
struct Hooks {
    std::vector<Hook> phases;
    std::vector<std::pair<int, std::function<void()>>> resets, shutdowns;
    int nextToken = 1;
};

// Created at the first call, which makes registration from static initialisers independent of
// their order across source files.
Hooks& H() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

int Engine::AddHook(EnginePhase phase, std::function<void()> fn) {
    const int token = H().nextToken++;
    H().phases.push_back({token, phase, std::move(fn)});
    return token;
}

void Engine::RemoveHook(int token) {
    std::erase_if(H().phases, [&](const Hook& h) { return h.token == token; });
    std::erase_if(H().resets, [&](const auto& h) { return h.first == token; });
    std::erase_if(H().shutdowns, [&](const auto& h) { return h.first == token; });
}

int Engine::AddResetHook(std::function<void()> fn) {
    const int token = H().nextToken++;
    H().resets.emplace_back(token, std::move(fn));
    return token;
}

int Engine::AddShutdownHook(std::function<void()> fn) {
    const int token = H().nextToken++;
    H().shutdowns.emplace_back(token, std::move(fn));
    return token;
}

void Engine::RunHooks(EnginePhase phase) {
    // A hook may add hooks (a subsystem met for the first time), which can move the list.
    for (std::size_t i = 0; i < H().phases.size(); ++i) {
        if (H().phases[i].phase != phase) continue;
        // Copied before the call: a hook that adds another may reallocate the vector, and the
        // function being run must outlive that.
        const auto fn = H().phases[i].fn;
        fn();
    }
}

void Engine::Reset() {
    World::Get().Reset();
    TaskRunner::Get().Clear();
    WebRequest::AbortAll();  // before the pump is forgotten, so nothing stays in flight unpumped
    AsyncOperation::ClearAll();
    SceneManager::ResetState();
    Time::Reset();
    Screen::Reset();
    Resources::UnloadAll();
    PlayerPrefs::Close();
    Application::ResetForTests();
    // A copy keeps the loop valid if a hook adds or removes reset hooks.
    auto resets = H().resets;
    for (auto& [token, fn] : resets) fn();
    _events.clear();
    _running = false;
    _quitPosted = false;
    _focus = true;
    _paused = false;
}

bool Engine::Start() {
    // Scripts built with the first scene already find isRunning true; a false result does not
    // clear it.
    _running = true;
    return SceneManager::LoadFirstScene();
}

void Engine::PostFocus(bool hasFocus) { _events.push_back({EventKind::Focus, hasFocus}); }
void Engine::PostPause(bool paused) { _events.push_back({EventKind::Pause, paused}); }
void Engine::PostQuit() { _events.push_back({EventKind::Quit, true}); }

bool Engine::DeliverEvents() {
    World& world = World::Get();
    // Events posted from the callbacks below go to the next frame, since this loop owns the old
    // queue.
    auto events = std::move(_events);
    _events.clear();
    for (const Event& e : events) {
        switch (e.kind) {
            case EventKind::Focus:
                // The state starts focused and not paused, so a first PostFocus(true) or
                // PostPause(false) sends nothing.
                if (_focus == e.value) break;
                _focus = e.value;
                world.SendApplicationFocus(e.value);
                break;
            case EventKind::Pause:
                if (_paused == e.value) break;
                _paused = e.value;
                world.SendApplicationPause(e.value);
                break;
            case EventKind::Quit:
                Shutdown();
                return false;
        }
    }
    return true;
}

void Engine::RunFrame(float realSeconds) {
    if (!_running) return;
    World& world = World::Get();
    TaskRunner& tasks = TaskRunner::Get();

    Time::BeginFrame(realSeconds);
    // After a quit the objects are gone, so the frame must stop here.
    if (!DeliverEvents()) return;
    RunHooks(EnginePhase::Input);

    // The clock decides how many steps fit this frame; there may be none.
    while (Time::BeginFixedStep()) {
        world.RunFixedUpdates();
        RunHooks(EnginePhase::PhysicsStep);
        tasks.ResumeFixedUpdateWaits();
        Time::EndFixedStep();
    }

    RunHooks(EnginePhase::PointerEvents);

    // Scripts made in the fixed steps or by pointer events get Start here, before their first
    // Update.
    world.RunStarts();
    world.RunUpdates();

    AsyncOperation::StepAll();
    tasks.ResumeFrameWaits();
    tasks.RunDelayedCalls();
    RunHooks(EnginePhase::Animation);

    world.RunLateUpdates();

    RunHooks(EnginePhase::BeforeDraw);
    RunHooks(EnginePhase::Draw);
    world.RunOnGUI();
    RunHooks(EnginePhase::AfterGui);

    tasks.ResumeEndOfFrameWaits();
    world.FlushDestroys();

    // Posted for the next frame, so a quit asked for in mid-frame still lets this frame complete.
    if (Application::QuitRequested() && !_quitPosted) {
        _quitPosted = true;
        PostQuit();
    }
}

void Engine::Shutdown() {
    if (!_running) return;
    // Clearing the flag first makes a nested or second Shutdown return without repeating the
    // callbacks.
    _running = false;
    World::Get().SendApplicationQuit();
    World::Get().DestroyAll();
    TaskRunner::Get().Clear();
    auto shutdowns = H().shutdowns;
    for (auto& [token, fn] : shutdowns) fn();
    // What the quit callbacks stored reaches the disk; a failed save has logged its error.
    PlayerPrefs::Save();
}

}  // namespace platform
