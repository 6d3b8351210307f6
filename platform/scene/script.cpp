/*
 * Ties coroutines and timed calls to a script by naming it as their owner in the TaskRunner, which
 * holds them. A coroutine starts only on an object active in the hierarchy, while Invoke makes no
 * such check.
 */
#include "platform/scene/script.h"

#include "platform/app/debug.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/task_runner.h"

namespace platform {

Script::~Script() {
    // Tasks hold a pointer to their owner; none may outlive it.
    auto& runner = TaskRunner::Get();
    // Coroutines and timed calls are ended separately, each only if the runner reports some for
    // this script.
    if (runner.CountRunning(this) > 0) runner.StopAll(this);
    if (runner.IsInvoking(this)) runner.CancelInvoke(this);
}

Coroutine Script::StartCoroutine(Task task) {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || IsDestroyed()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (gameObject() ? gameObject()->name() : std::string()) + "' is inactive!");
        return {};
    }
    return TaskRunner::Get().Start(this, std::move(task));
}

void Script::StopCoroutine(const Coroutine& handle) {
    // The handle holds its record weakly, so lock() gives null once the record is gone. That case,
    // and a coroutine owned by another script, are ignored.
    auto record = handle.record().lock();
    if (record && record->owner == this) TaskRunner::Get().Stop(handle);
}

void Script::StopAllCoroutines() { TaskRunner::Get().StopAll(this); }

void Script::Invoke(std::string name, float delay, std::function<void()> fn) {
    // The 0 stands where InvokeRepeating passes its rate and means no repeat, which is why that
    // method refuses rates of 0 or less.
    TaskRunner::Get().Invoke(this, std::move(name), delay, 0, std::move(fn));
}

void Script::InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> fn) {
    if (repeatRate <= 0) {
        Debug::LogError("InvokeRepeating needs a repeat rate above 0");
        return;
    }
    TaskRunner::Get().Invoke(this, std::move(name), delay, repeatRate, std::move(fn));
}

void Script::CancelInvoke() { TaskRunner::Get().CancelInvoke(this); }
void Script::CancelInvoke(const std::string& name) { TaskRunner::Get().CancelInvoke(this, name); }
bool Script::IsInvoking() const { return TaskRunner::Get().IsInvoking(this); }
bool Script::IsInvoking(const std::string& name) const { return TaskRunner::Get().IsInvoking(this, name); }

}  // namespace platform
