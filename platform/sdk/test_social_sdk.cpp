/*
 * Plays a social SDK whose answers are set beforehand; unless initialisation is held, callbacks go
 * through Deliver and arrive on a later frame. Each deferred callback carries a weak reference and
 * the number of the run it was asked in. Restart raises that number, so callbacks from an earlier
 * run are dropped.
 */
#include "platform/sdk/test_social_sdk.h"

#include <stdexcept>
#include <utility>

#include "platform/app/debug.h"

namespace platform {

void TestSocialSdk::AnswerWithLink(std::string url) { _answer = AppLinkResult{std::move(url), {}}; }

void TestSocialSdk::AnswerWithFailure(std::string error) {
    // An empty error would read as success in failed(), so a text takes its place.
    _answer = AppLinkResult{{}, error.empty() ? std::string("fetch failed") : std::move(error)};
}

void TestSocialSdk::Init(std::function<void()> onInitialized) {
    ++_initCalls;
    if (_hold) {
        _held = std::move(onInitialized);
        return;
    }
    Deliver([self = weak_from_this(), run = _run, done = std::move(onInitialized)]() mutable {
        auto sdk = self.lock();
        if (sdk && run == sdk->_run) sdk->FinishInit(std::move(done));
    });
}

bool TestSocialSdk::CompleteInitialization() {
    if (!_held) return false;
    // _held is emptied first, so a callback that calls Init under hold can store a new one.
    FinishInit(std::exchange(_held, nullptr));
    return true;
}

void TestSocialSdk::FinishInit(std::function<void()> done) {
    _initialized = true;
    if (done) done();
}

void TestSocialSdk::ActivateApp() {
    if (_failActivation) throw std::runtime_error("social SDK: activation failed (scripted)");
    if (!_initialized) {
        Debug::LogWarning("Social SDK: activate app before initialisation; not recorded");
        return;
    }
    ++_activations;
}

void TestSocialSdk::FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) {
    ++_fetches;
    // The answer is copied now; changing the script afterwards affects later fetches only.
    Deliver([self = weak_from_this(), run = _run, answer = _answer, done = std::move(callback)] {
        auto sdk = self.lock();
        if (sdk && run == sdk->_run && done) done(answer);
    });
}

void TestSocialSdk::Restart() {
    _initialized = false;
    _held = nullptr;
    ++_run;
}

}  // namespace platform
