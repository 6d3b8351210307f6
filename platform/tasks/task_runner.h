#pragma once
// Steps every started frame task in creation order, in the frame phase its wait belongs to, and
// runs delayed named calls. One per engine; the host drives it.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/tasks/task.h"

namespace platform {

class Script;

struct TaskRecord : std::enable_shared_from_this<TaskRecord> {
    std::uint64_t id = 0;
    Script* owner = nullptr;
    Task root;
    std::coroutine_handle<> resumePoint;
    detail::WaitCondition wait;
    int suspendFrame = 0;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    bool failed = false;
};

class TaskRunner {
public:
    static TaskRunner& Get();

    /// Runs the task at once up to its first wait. Null owner: a task of the engine itself.
    Coroutine Start(Script* owner, Task task);
    /// Stops the task; its frame (and those it waits on) is destroyed at once, or as soon as it
    /// reaches its next wait when it is the one running.
    void Stop(const Coroutine& handle);
    /// Stops every task of `owner` as Stop does; a no-op for an owner with none.
    void StopAll(const Script* owner);
    /// Tasks of the owner that have neither finished nor stopped.
    int CountRunning(const Script* owner) const;

    /// Calls `fn` after `delay` seconds of game time, then every `repeatRate` seconds if that is
    /// above 0. An empty `fn` is ignored. The call is kept until cancelled or its owner dies.
    void Invoke(Script* owner, std::string name, float delay, float repeatRate, std::function<void()> fn);
    /// Cancels every pending call of `owner` (or only those named `name`); safe from inside a call.
    void CancelInvoke(const Script* owner);
    void CancelInvoke(const Script* owner, const std::string& name);
    /// Whether `owner` has a pending call (of that name).
    bool IsInvoking(const Script* owner) const;
    bool IsInvoking(const Script* owner, const std::string& name) const;

    // ---- frame phases ----
    /// Tasks waiting for a frame, seconds, a predicate, an operation or another task.
    void ResumeFrameWaits();
    /// Delayed calls whose game time has come, in the order they fall due.
    void RunDelayedCalls();
    void ResumeFixedUpdateWaits();
    void ResumeEndOfFrameWaits();

    /// Destroys every task frame and forgets every delayed call.
    void Clear();
    std::size_t recordCount() const { return _records.size(); }

    // ---- used by the awaiters ----
    void Park(TaskRecord& record, std::coroutine_handle<> h, detail::WaitCondition condition);

private:
    struct DelayedCall {
        Script* owner;
        std::string name;
        double due;
        float repeatRate;  // <= 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };

    void Resume(TaskRecord& record);
    void Cancel(DelayedCall& call);
    void Finish(TaskRecord& record);
    void Compact();
    void ResumeQueue(std::vector<std::weak_ptr<TaskRecord>>& queue, detail::WaitKind kind);

    std::vector<std::shared_ptr<TaskRecord>> _records;
    std::vector<std::weak_ptr<TaskRecord>> _fixedQueue, _endOfFrameQueue;
    std::vector<DelayedCall> _calls;
    // Kept between passes for their capacity; empty outside a pass.
    std::vector<std::weak_ptr<TaskRecord>> _spareBatch;
    std::vector<std::pair<double, std::size_t>> _spareDue;
    // Per-owner counts keep owner lookups O(1) when thousands of scripts come and go.
    std::unordered_map<const Script*, std::vector<TaskRecord*>> _byOwner;
    std::unordered_map<const Script*, int> _callsByOwner;
    std::uint64_t _nextId = 1;
    int _passDepth = 0;
    bool _needsCompact = false;
};

}  // namespace platform
