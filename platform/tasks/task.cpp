/*
 * Turns each co_await in a frame task into a WaitCondition, which IsReady tests first; if it does
 * not hold yet, Park hands it to the TaskRunner with the handle to resume. When a task's body
 * ends, its final awaiter either passes control to the task that awaited it or marks the record
 * finished. Awaited tasks share their parent's record, so a failure in one marks them all.
 */
#include "platform/tasks/task.h"

#include "platform/app/debug.h"
#include "platform/core/debug_assert.h"
#include "platform/core/time.h"
#include "platform/tasks/task_runner.h"

namespace platform {

bool Coroutine::isRunning() const {
    // A record that no longer exists counts as not running.
    auto r = _record.lock();
    return r && !r->finished && !r->stopRequested;
}

namespace detail {

void Park(TaskRecord* record, std::coroutine_handle<> h, WaitCondition condition) {
    // A task awaited outside the engine (no record) cannot be parked; it would never resume.
    AXE_DEBUG_ASSERT(record != nullptr, "a frame task waited without being started with StartCoroutine");
    if (record == nullptr) {
        Debug::LogError("A frame task waited without being started with StartCoroutine; it will not resume");
        return;
    }
    TaskRunner::Get().Park(*record, h, std::move(condition));
}

// A missing predicate, a null operation or an expired task record counts as ready, so waiting on
// nothing cannot hang.
bool IsReady(const WaitCondition& condition) {
    switch (condition.kind) {
        case WaitKind::Until:
            return !condition.predicate || condition.predicate();
        case WaitKind::While:
            return !condition.predicate || !condition.predicate();
        case WaitKind::Async:
            return !condition.operation || condition.operation->isDone();
        case WaitKind::Task: {
            auto other = condition.other.lock();
            return !other || other->finished || other->stopRequested;
        }
        default:
            // Time and phase waits always suspend, so even WaitForSeconds{0} gets parked.
            return false;
    }
}

void ReportTaskException(TaskRecord* record, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        // Rethrowing is the way to reach the exception's type; anything not derived from
        // std::exception keeps the default text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogError("Exception in a frame task: " + what + "; the task stops");
    if (record) record->failed = true;
}

}  // namespace detail

std::coroutine_handle<> TaskFinalAwaiter::await_suspend(Task::Handle h) noexcept {
    auto& promise = h.promise();
    // Returning the parent's handle resumes it without nesting another resume call. After a
    // failure the parent is not resumed, so the whole chain of awaiting tasks stops there.
    if (promise.continuation && !(promise.record && promise.record->failed)) return promise.continuation;
    if (!promise.continuation && promise.record) promise.record->finished = true;
    return std::noop_coroutine();
}

using Awaiter = TaskWaitAwaiter;
using detail::WaitKind;

Awaiter Task::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is absolute: 0.5 seconds asked for at time 10 gives 10.5.
    return {{WaitKind::Seconds, Time::timeAsDouble() + w.seconds, {}, {}, {}}};
}
Awaiter Task::promise_type::await_transform(WaitForSecondsRealtime w) {
    return {{WaitKind::SecondsRealtime, double(Time::realtimeSinceStartup()) + w.seconds, {}, {}, {}}};
}
Awaiter Task::promise_type::await_transform(NextFrame) { return {{WaitKind::NextFrame, 0, {}, {}, {}}}; }
Awaiter Task::promise_type::await_transform(WaitForEndOfFrame) { return {{WaitKind::EndOfFrame, 0, {}, {}, {}}}; }
Awaiter Task::promise_type::await_transform(WaitForFixedUpdate) { return {{WaitKind::FixedUpdate, 0, {}, {}, {}}}; }
Awaiter Task::promise_type::await_transform(WaitUntil w) { return {{WaitKind::Until, 0, std::move(w.predicate), {}, {}}}; }
Awaiter Task::promise_type::await_transform(WaitWhile w) { return {{WaitKind::While, 0, std::move(w.predicate), {}, {}}}; }
Awaiter Task::promise_type::await_transform(const Coroutine& c) { return {{WaitKind::Task, 0, {}, {}, c.record()}}; }
Awaiter Task::promise_type::OperationAwaiter(std::shared_ptr<AsyncOperation> op) {
    return {{WaitKind::Async, 0, {}, std::move(op), {}}};
}

}  // namespace platform
