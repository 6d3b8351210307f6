/*
 * Runs the engine one frame at a time through a fixed sequence of world calls, task waits and
 * phases. Hosts queue focus, pause and quit events; RunFrame delivers them before input and
 * scripts, and a quit ends the frame there. In a phase the built-in steps of kSteps come first,
 * then the added hooks. The hook lists live in a static outside the Engine object, so Reset clears
 * engine state but leaves hooks registered. Until Start sets the running flag, RunFrame and
 * Shutdown return at once.
 */
#include "platform/frame/engine.h"

#include <algorithm>
#include <utility>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/screen.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/async_operation.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/io/player_prefs.h"
#include "platform/io/resources.h"
#include "platform/io/web_request.h"
#include "platform/physics/physics_scene.h"
#include "platform/render/camera.h"
#include "platform/render/enabled_components.h"
#include "platform/render/gui.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/tasks/task_runner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace platform {
namespace {

// The engine's own subsystems, in the order they run: within a phase, top to bottom. Steps
// added with Engine::AddHook (a host's drawing) follow them in their phase.
struct Step {
    EnginePhase phase;
    void (*run)();
};
// AfterGui has no entry, so that phase consists of added hooks alone. Where two entries share a
// phase, their order here decides: canvases update before tints do.
const Step kSteps[] = {
    {EnginePhase::Input, &Input::Update},
    {EnginePhase::PhysicsStep, [] { PhysicsScene::Get().Step(); }},
    // Fits the canvases itself before hit-testing.
    {EnginePhase::PointerEvents, &EventSystem::ProcessCurrent},
    {EnginePhase::Animation, &Animation::AdvanceAll},
    {EnginePhase::Animation, &Animator::AdvanceAll},
    {EnginePhase::BeforeDraw, &Canvas::UpdateAll},
    {EnginePhase::BeforeDraw, &Selectable::UpdateAllTints},
    {EnginePhase::Draw, &Gui::BeginFramePass},
    {EnginePhase::EndOfFrame, [] { AudioMixer::Main().ReleaseEnded(); }},
};

// What each subsystem drops for a fresh engine. Registries of enabled components must be
// emptied here: a reset forgets objects without their OnDisable.
void ResetSubsystems() {
    Input::Reset();
    PhysicsScene::Get().Reset();
    AudioMixer::Main().Reset();
    EventSystem::ForgetAll();
    Canvas::ForgetAll();
    Graphic::ForgetAll();
    Selectable::ForgetAll();
    Animation::ForgetAll();
    Animator::ForgetAll();
    Gui::Reset();
    Light::ResetAmbient();
    EnabledComponents<Camera>::Clear();
    EnabledComponents<Light>::Clear();
    EnabledComponents<MeshRenderer>::Clear();
    EnabledComponents<LineRenderer>::Clear();
    EnabledComponents<ParticleSystem>::Clear();
}

struct Hook {
    int token;
    EnginePhase phase;
    std::function<void()> fn;
};

// One counter numbers all three lists, so a token belongs to a single hook whatever its kind, and
// RemoveHook can search every list without being told which. A phase hook, then a reset hook, get
// 1 and 2.
struct AddedHooks {
    std::vector<Hook> phases;
    std::vector<std::pair<int, std::function<void()>>> resets, shutdowns;
    int nextToken = 1;
};

// Built on first use, so a static initialiser in another source file can already register hooks.
AddedHooks& Added() {
    static AddedHooks hooks;
    return hooks;
}

}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

int Engine::AddHook(EnginePhase phase, std::function<void()> fn) {
    const int token = Added().nextToken++;
    Added().phases.push_back({token, phase, std::move(fn)});
    return token;
}

void Engine::RemoveHook(int token) {
    std::erase_if(Added().phases, [&](const Hook& h) { return h.token == token; });
    std::erase_if(Added().resets, [&](const auto& h) { return h.first == token; });
    std::erase_if(Added().shutdowns, [&](const auto& h) { return h.first == token; });
}

int Engine::AddResetHook(std::function<void()> fn) {
    const int token = Added().nextToken++;
    Added().resets.emplace_back(token, std::move(fn));
    return token;
}

int Engine::AddShutdownHook(std::function<void()> fn) {
    const int token = Added().nextToken++;
    Added().shutdowns.emplace_back(token, std::move(fn));
    return token;
}

void Engine::RunPhase(EnginePhase phase) {
    for (const Step& step : kSteps)
        if (step.phase == phase) step.run();
    // A hook may add hooks, which can move the list.
    for (std::size_t i = 0; i < Added().phases.size(); ++i) {
        // The size is read again on each turn, so a hook added to the running phase is still
        // called in this pass.
        if (Added().phases[i].phase != phase) continue;
        // A copy, because push_back inside the hook may move the vector's storage and destroy the
        // stored function while it runs.
        const auto fn = Added().phases[i].fn;
        fn();
    }
}

// Sends no quit callbacks and runs no shutdown hooks; a caller that wants them calls Shutdown
// first.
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
    ResetSubsystems();
    // Walks a copy, so a reset hook may change the list. One added meanwhile waits for the next
    // Reset.
    auto resets = Added().resets;
    for (auto& [token, fn] : resets) fn();
    // Comes after the hooks, so events they posted are dropped too.
    _events.clear();
    _running = false;
    _quitPosted = false;
    _focus = true;
    _paused = false;
}

bool Engine::Start() {
    // Set before loading, so code run by the first scene already sees a running engine. It stays
    // set when loading returns false.
    _running = true;
    return SceneManager::LoadFirstScene();
}

void Engine::PostFocus(bool hasFocus) { _events.push_back({EventKind::Focus, hasFocus}); }
void Engine::PostPause(bool paused) { _events.push_back({EventKind::Pause, paused}); }
void Engine::PostQuit() { _events.push_back({EventKind::Quit, true}); }

bool Engine::DeliverEvents() {
    World& world = World::Get();
    // Takes the queue out first: events posted by a callback land in the emptied _events and wait
    // for the next frame.
    auto events = std::move(_events);
    _events.clear();
    for (const Event& e : events) {
        switch (e.kind) {
            case EventKind::Focus:
                // Repeats are swallowed: with focus held, posting false, false sends one callback,
                // and posting true sends none.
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
                // Events queued behind the quit are dropped with the local list.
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
    // False means Shutdown has destroyed the objects, so nothing below may run.
    if (!DeliverEvents()) return;
    RunPhase(EnginePhase::Input);

    // Scripts alive before the frame get Start before their first FixedUpdate.
    world.RunStarts();
    while (Time::BeginFixedStep()) {
        world.RunFixedUpdates();
        RunPhase(EnginePhase::PhysicsStep);
        // After physics, so resumed tasks see the result of this step.
        tasks.ResumeFixedUpdateWaits();
        Time::EndFixedStep();
    }

    RunPhase(EnginePhase::PointerEvents);

    // Second pass, for scripts made by fixed steps or pointer handlers, which need Start before
    // their first Update.
    world.RunStarts();
    world.RunUpdates();

    AsyncOperation::StepAll();
    tasks.ResumeFrameWaits();
    tasks.RunDelayedCalls();
    RunPhase(EnginePhase::Animation);

    world.RunLateUpdates();

    RunPhase(EnginePhase::BeforeDraw);
    RunPhase(EnginePhase::Draw);
    world.RunOnGUI();
    RunPhase(EnginePhase::AfterGui);

    tasks.ResumeEndOfFrameWaits();
    // After the end-of-frame tasks, so what they destroy goes in this frame too.
    world.FlushDestroys();
    RunPhase(EnginePhase::EndOfFrame);

    // The request becomes an event for the next frame, letting this one finish; the flag keeps it
    // from being posted twice.
    if (Application::QuitRequested() && !_quitPosted) {
        _quitPosted = true;
        PostQuit();
    }
}

void Engine::Shutdown() {
    if (!_running) return;
    // Cleared first, so a quit callback that calls Shutdown again returns at once.
    _running = false;
    World::Get().SendApplicationQuit();
    World::Get().DestroyAll();
    // After the destroy callbacks, so tasks they started are cleared as well.
    TaskRunner::Get().Clear();
    auto shutdowns = Added().shutdowns;
    for (auto& [token, fn] : shutdowns) fn();
    // What the quit callbacks stored reaches the disk; a failed save has logged its error.
    PlayerPrefs::Save();
}

}  // namespace platform
