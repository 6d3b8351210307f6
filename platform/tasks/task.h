#pragma once
// Frame tasks: C++20 coroutines stepped by the engine once a frame, started on a Script.
//
//   platform::Task Blink(Light* light) {
//       for (;;) { light->SetEnabled(!light->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink(light));
//
// A task owns its coroutine frame; destroying the task (or stopping it) destroys the frame and
// every task it is waiting on, so a stopped task never resumes.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/async_operation.h"

namespace platform {

struct TaskRecord;

/// Waits that many seconds of game time (stands still at time scale 0). At least one frame.
struct WaitForSeconds {
    float seconds = 0;
};
/// Waits that many seconds of real time, whatever the time scale. At least one frame.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
/// Waits until the next frame's task phase.
struct NextFrame {};
/// Waits until this frame's end-of-frame phase (after drawing).
struct WaitForEndOfFrame {};
/// Waits until just after the next fixed step's physics.
struct WaitForFixedUpdate {};
/// Goes on at once when the predicate is already true; else checked once a frame.
struct WaitUntil {
    std::function<bool()> predicate;
};
/// Goes on at once when the predicate is already false; else checked once a frame.
struct WaitWhile {
    std::function<bool()> predicate;
};

/// A handle to a started task. Copies refer to the same task; it never resumes anything itself.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<TaskRecord> record) : _record(std::move(record)) {}
    /// True while the task has neither finished nor been stopped.
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }
    bool operator==(const Coroutine& other) const { return _record.lock() == other._record.lock(); }
    const std::weak_ptr<TaskRecord>& record() const { return _record; }

private:
    std::weak_ptr<TaskRecord> _record;
};

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, While, Async, Task, EndOfFrame, FixedUpdate };
struct WaitCondition {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::weak_ptr<TaskRecord> other;
};
/// Parks the record on `condition` with `h` as the point to resume.
void Park(TaskRecord* record, std::coroutine_handle<> h, WaitCondition condition);
bool IsReady(const WaitCondition& condition);
void ReportTaskException(TaskRecord* record, std::exception_ptr error);
}  // namespace detail

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }
    void Reset() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }

private:
    friend struct promise_type;
    explicit Task(Handle h) : _handle(h) {}
    Handle _handle;
};

struct TaskWaitAwaiter {
    detail::WaitCondition condition;
    bool await_ready() const { return detail::IsReady(condition); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Park(h.promise().record, h, std::move(condition));
    }
    void await_resume() const noexcept {}
};

/// Awaiting a task runs it at once, on the same record, and goes on when it ends.
struct TaskAwaiter {
    Task task;
    bool await_ready() const noexcept { return task.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        return Enter(parent.promise().record, parent);
    }
    std::coroutine_handle<> Enter(TaskRecord* record, std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}
};

struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Task::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct Task::promise_type {
    TaskRecord* record = nullptr;
    std::coroutine_handle<> continuation;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    TaskFinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { detail::ReportTaskException(record, std::current_exception()); }

    TaskWaitAwaiter await_transform(WaitForSeconds w);
    TaskWaitAwaiter await_transform(WaitForSecondsRealtime w);
    TaskWaitAwaiter await_transform(NextFrame);
    TaskWaitAwaiter await_transform(WaitForEndOfFrame);
    TaskWaitAwaiter await_transform(WaitForFixedUpdate);
    TaskWaitAwaiter await_transform(WaitUntil w);
    TaskWaitAwaiter await_transform(WaitWhile w);
    TaskWaitAwaiter await_transform(const Coroutine& c);
    /// Any async operation: resource load, scene load, web request. A null one is done.
    template <class Op, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
    TaskWaitAwaiter await_transform(const std::shared_ptr<Op>& op) {
        return OperationAwaiter(std::static_pointer_cast<AsyncOperation>(op));
    }
    TaskAwaiter await_transform(Task&& task) { return TaskAwaiter{std::move(task)}; }

private:
    static TaskWaitAwaiter OperationAwaiter(std::shared_ptr<AsyncOperation> op);
};

inline std::coroutine_handle<> TaskAwaiter::Enter(TaskRecord* record, std::coroutine_handle<> parent) noexcept {
    auto& child = task.handle().promise();
    child.record = record;
    child.continuation = parent;
    return task.handle();
}


}  // namespace platform
