#pragma once
// The base of framework and game components: frame hooks, frame tasks and delayed calls.

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/tasks/task.h"

namespace platform {

class Collider;

class Script : public Behaviour {
public:
    ~Script() override;

    /// Runs the task at once up to its first wait, then once a frame in its wait's phase.
    /// On an object inactive in the hierarchy it logs an error and returns an empty handle.
    Coroutine StartCoroutine(Task task);
    /// Stops the task; it never resumes. Harmless on a finished or empty handle.
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();

    /// Calls `fn` after `delay` seconds of game time. Deactivation does not cancel it.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    /// Calls `fn` after `delay`, then every `repeatRate` seconds, until cancelled.
    void InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

protected:
    friend class World;
    friend class GameObject;

    /// Once, before the component's first Update (it must be enabled and active by then).
    virtual void Start() {}
    virtual void Update() {}
    /// Once per fixed step (Time::fixedDeltaTime of game time).
    virtual void FixedUpdate() {}
    /// After every Update and the frame tasks of the frame.
    virtual void LateUpdate() {}
    /// The immediate-mode GUI pass, after the scene and canvases are drawn.
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Before the application shuts down; OnDisable and OnDestroy follow.
    virtual void OnApplicationQuit() {}
public:
    /// Physics calls these on the scripts of each collider's own object.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    bool _started = false;
    std::size_t _dispatchIndex = 0;
};

}  // namespace platform
