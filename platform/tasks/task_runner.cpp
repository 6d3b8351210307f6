/*
 * Steps frame tasks and runs delayed calls, both tracked by owner so that one script's work can be
 * stopped together. A task runs until it parks on a wait condition; the frame pass resumes it when
 * that is met, while fixed-step and end-of-frame waits have queues of their own. Finished records
 * and cancelled calls are erased only when no pass is open, because running code can start, stop
 * or schedule more work in the middle of one.
 */
#include "platform/tasks/task_runner.h"

#include <algorithm>

#include "platform/app/debug.h"
#include "platform/core/time.h"

namespace platform {

using detail::WaitKind;

TaskRunner& TaskRunner::Get() {
    static TaskRunner runner;
    return runner;
}

Coroutine TaskRunner::Start(Script* owner, Task task) {
    if (!task.valid()) return {};
    auto record = std::make_shared<TaskRecord>();
    record->id = _nextId++;
    record->owner = owner;
    record->resumePoint = task.handle();
    task.handle().promise().record = record.get();
    record->root = std::move(task);
    if (owner) _byOwner[owner].push_back(record.get());
    _records.push_back(record);
    // Runs the task at once up to its first wait, so it may already be finished when the handle is
    // returned.
    Resume(*record);
    return Coroutine(record);
}

void TaskRunner::Resume(TaskRecord& rec) {
    TaskRecord* record = &rec;
    if (record->finished || record->running) return;
    // Taken out first, so only a Park made during this resume can fill it again; a stale point
    // would make an ended task look parked.
    auto point = std::exchange(record->resumePoint, {});
    record->wait = {};
    if (point) {
        record->running = true;
        point.resume();
        record->running = false;
    }
    // Nothing parked means the task ended or failed; parked or not, a stop asked meanwhile wins.
    if (record->finished || record->failed || record->stopRequested || !record->resumePoint) Finish(*record);
}

void TaskRunner::Finish(TaskRecord& record) {
    // finished alone is not enough to return: TaskFinalAwaiter sets it while the root's frame
    // still has to be destroyed.
    if (record.finished && !record.root.valid()) return;
    if (record.owner) {
        if (auto it = _byOwner.find(record.owner); it != _byOwner.end()) {
            std::erase(it->second, &record);
            if (it->second.empty()) _byOwner.erase(it);
        }
    }
    // Set before the frame is destroyed, since destructors of the coroutine's locals may call
    // Stop, which returns early on a finished record.
    record.finished = true;
    record.wait = {};
    record.resumePoint = {};
    record.root.Reset();
    _needsCompact = true;  // erased at the end of the next pass
}

void TaskRunner::Stop(const Coroutine& handle) {
    auto record = handle.record().lock();
    if (!record || record->finished) return;
    // The frame cannot be destroyed while it executes, so the stop is left to Resume, which
    // finishes the record when the coroutine next suspends or ends.
    if (record->running) {
        record->stopRequested = true;
        return;
    }
    Finish(*record);
}

void TaskRunner::StopAll(const Script* owner) {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return;
    const std::vector<TaskRecord*> records = it->second;  // Finish edits the list
    for (TaskRecord* record : records) Stop(Coroutine(record->weak_from_this()));
}

int TaskRunner::CountRunning(const Script* owner) const {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return 0;
    int n = 0;
    for (const TaskRecord* r : it->second)
        if (!r->finished && !r->stopRequested) ++n;
    return n;
}

void TaskRunner::Park(TaskRecord& record, std::coroutine_handle<> h, detail::WaitCondition condition) {
    record.resumePoint = h;
    record.wait = std::move(condition);
    record.suspendFrame = Time::frameCount();
    if (record.wait.kind == WaitKind::EndOfFrame) _endOfFrameQueue.push_back(record.weak_from_this());
    if (record.wait.kind == WaitKind::FixedUpdate) _fixedQueue.push_back(record.weak_from_this());
}

void TaskRunner::ResumeFrameWaits() {
    ++_passDepth;
    const int frame = Time::frameCount();
    // The size is read on each turn, so tasks started during the pass are visited too.
    for (std::size_t i = 0; i < _records.size(); ++i) {
        // Records are only erased outside a pass, so the pointer stays good while Start appends.
        TaskRecord* record = _records[i].get();
        if (record->finished || record->running || !record->resumePoint) continue;
        const auto& w = record->wait;
        // A task parked on NextFrame in frame 7 is due from frame 8, even if this pass comes later
        // in frame 7. Async and Task waits skip this test and can resume in the same frame.
        const bool laterFrame = frame > record->suspendFrame;
        bool due = false;
        switch (w.kind) {
            case WaitKind::NextFrame: due = laterFrame; break;
            case WaitKind::Seconds: due = laterFrame && Time::timeAsDouble() >= w.until; break;
            case WaitKind::SecondsRealtime: due = laterFrame && double(Time::realtimeSinceStartup()) >= w.until; break;
            case WaitKind::Until:
            case WaitKind::While: due = laterFrame && detail::IsReady(w); break;
            case WaitKind::Async:
            case WaitKind::Task: due = detail::IsReady(w); break;
            default: break;
        }
        if (due) Resume(*record);
    }
    --_passDepth;
    Compact();
}

void TaskRunner::ResumeQueue(std::vector<std::weak_ptr<TaskRecord>>& queue, WaitKind kind) {
    if (queue.empty()) return;
    // The two buffers trade places each pass, so waiting every frame allocates nothing.
    std::vector<std::weak_ptr<TaskRecord>> batch = std::move(_spareBatch);
    batch.clear();
    batch.swap(queue);  // tasks that wait again go to the next pass
    ++_passDepth;
    for (auto& weak : batch) {
        auto record = weak.lock();
        // The record may have been stopped, or be waiting on something else, since it was queued.
        if (record && !record->finished && record->wait.kind == kind && record->resumePoint) Resume(*record);
    }
    --_passDepth;
    batch.clear();
    _spareBatch = std::move(batch);
    Compact();
}

void TaskRunner::ResumeFixedUpdateWaits() { ResumeQueue(_fixedQueue, WaitKind::FixedUpdate); }
void TaskRunner::ResumeEndOfFrameWaits() { ResumeQueue(_endOfFrameQueue, WaitKind::EndOfFrame); }

void TaskRunner::Compact() {
    // Open passes hold raw record pointers and indexes into _calls, which erasing would spoil; the
    // outermost pass erases when it closes.
    if (_passDepth > 0 || !_needsCompact) return;
    _needsCompact = false;
    std::erase_if(_records, [](const auto& r) { return r->finished; });
    std::erase_if(_calls, [](const DelayedCall& c) { return c.cancelled; });
}

void TaskRunner::Invoke(Script* owner, std::string name, float delay, float repeatRate, std::function<void()> fn) {
    if (!fn) return;
    // A negative delay counts as 0, and a repeatRate of 0 or less makes the call run once.
    _calls.push_back({owner, std::move(name), Time::timeAsDouble() + std::max(delay, 0.0f), repeatRate, std::move(fn)});
    ++_callsByOwner[owner];
}

void TaskRunner::CancelInvoke(const Script* owner) {
    if (!_callsByOwner.contains(owner)) return;
    for (auto& c : _calls)
        if (c.owner == owner && !c.cancelled) Cancel(c);
    _needsCompact = true;
}

void TaskRunner::CancelInvoke(const Script* owner, const std::string& name) {
    if (!_callsByOwner.contains(owner)) return;
    for (auto& c : _calls)
        if (c.owner == owner && c.name == name && !c.cancelled) Cancel(c);
    _needsCompact = true;
}

bool TaskRunner::IsInvoking(const Script* owner) const {
    // Cancel drops the owner's entry when its count reaches 0, so being in the map means a live
    // call.
    return _callsByOwner.contains(owner);
}

void TaskRunner::Cancel(DelayedCall& call) {
    call.cancelled = true;
    auto it = _callsByOwner.find(call.owner);
    if (it != _callsByOwner.end() && --it->second <= 0) _callsByOwner.erase(it);
}

bool TaskRunner::IsInvoking(const Script* owner, const std::string& name) const {
    if (!_callsByOwner.contains(owner)) return false;
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const DelayedCall& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

void TaskRunner::RunDelayedCalls() {
    const double now = Time::timeAsDouble();
    // Taken, not borrowed: a call that pumps the runner again gets a list of its own.
    std::vector<std::pair<double, std::size_t>> due = std::move(_spareDue);
    due.clear();
    // Indexes are collected first, so calls added while this pass runs wait for a later one.
    for (std::size_t i = 0; i < _calls.size(); ++i)
        if (!_calls[i].cancelled && now >= _calls[i].due) due.emplace_back(_calls[i].due, i);
    if (due.empty()) {
        _spareDue = std::move(due);
        return;
    }
    // The stable sort keeps calls due at the same moment in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ++_passDepth;
    for (auto [when, index] : due) {
        (void)when;
        if (_calls[index].cancelled) continue;  // cancelled by an earlier call of this pass
        // A copy, because fn may call Invoke, and the growing list could move the stored function
        // while it runs.
        auto fn = _calls[index].fn;
        if (_calls[index].repeatRate > 0) {
            // Counted from the planned time, not from now, so lateness does not add up: due at 1.0
            // with rate 0.5 and run at 1.7, it moves to 1.5 and runs again on the next pass.
            _calls[index].due += _calls[index].repeatRate;
        } else {
            // Cancelled before it runs, so fn can schedule itself again under the same name
            // without being counted twice.
            Cancel(_calls[index]);
            _needsCompact = true;
        }
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in a delayed call: ") + e.what());
        } catch (...) {
            // Anything else would leave the pass open and the frame loop unwinding.
            Debug::LogError("Exception in a delayed call: unknown exception");
        }
    }
    --_passDepth;
    due.clear();
    _spareDue = std::move(due);
    Compact();
}

void TaskRunner::Clear() {
    // The local list keeps the records alive until _byOwner, which holds raw pointers to them, is
    // cleared.
    auto records = std::move(_records);
    _records.clear();
    for (auto& r : records) {
        r->finished = true;
        r->root.Reset();
    }
    _fixedQueue.clear();
    _endOfFrameQueue.clear();
    _calls.clear();
    _byOwner.clear();
    _callsByOwner.clear();
    _passDepth = 0;
    _needsCompact = false;
}

}  // namespace platform
