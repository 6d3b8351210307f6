/*
 * Drives pending operations from one process-wide list that shares ownership of them, so a begun
 * operation stays alive at least until it is done or the list is cleared. Begin appends, StepAll
 * steps and prunes, and Complete sets the flag that StepAll prunes by.
 */
#include "platform/core/async_operation.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/app/debug.h"

namespace platform {
namespace {
std::vector<std::shared_ptr<AsyncOperation>>& Running() {
    static std::vector<std::shared_ptr<AsyncOperation>> running;
    return running;
}
}  // namespace

void AsyncOperation::Begin(const std::shared_ptr<AsyncOperation>& op) {
    if (op && !op->_done && !op->_begun) {
        op->_begun = true;
        Running().push_back(op);
    }
}

void AsyncOperation::StepAll() {
    auto& running = Running();
    const size_t count = running.size();
    // Checking the live size as well as the fixed count ends the loop if a Step calls ClearAll.
    for (size_t i = 0; i < count && i < running.size(); ++i) {
        auto op = running[i];  // Step may begin other operations and grow the list
        if (!op->_done) op->Step();
    }
    std::erase_if(running, [](const auto& op) { return op->_done; });
}

void AsyncOperation::ClearAll() { Running().clear(); }

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (_done) {
        callback(*this);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (_done) return;
    _done = true;
    _progress = 1;
    // Taken out of the member first, so the vector being walked cannot change: a callback that
    // registers another finds _done set, and the new one runs at once.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    // One failing listener must not keep the rest from hearing, nor unwind the engine's step.
    for (auto& cb : callbacks) {
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in a completion callback: ") + e.what());
        } catch (...) {
            Debug::LogError("Exception in a completion callback: unknown exception");
        }
    }
}

}  // namespace platform
