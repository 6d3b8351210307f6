#pragma once
// An operation that completes over frames: resource loads, scene loads, web requests.

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return _done; }
    /// 0..1; 1 once done.
    float progress() const { return _done ? 1.0f : _progress; }

    /// Called once when the operation completes; at once if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    /// Hands the operation to the engine, which calls Step() once a frame (before frame tasks
    /// resume) until it is done. Safe to call once per operation.
    static void Begin(const std::shared_ptr<AsyncOperation>& op);

    /// Steps every begun operation once, in the order begun, and forgets finished ones.
    /// The host calls this once a frame; operations begun during the pass wait for the next.
    static void StepAll();
    /// Forgets every begun operation (host shutdown).
    static void ClearAll();

    /// Advances the operation; called once a frame while not done.
    virtual void Step() {}

protected:
    void SetProgress(float p) { _progress = p < 0 ? 0 : (p > 1 ? 1 : p); }
    /// Marks the operation done and runs the completion callbacks.
    void Complete();

private:
    bool _done = false;
    bool _begun = false;
    float _progress = 0;
    std::vector<std::function<void(AsyncOperation&)>> _callbacks;
};

}  // namespace platform
