/*
 * Answers initialisation and link requests locally, through callbacks handed to Deliver that carry
 * the run number they were made in.
 */
#include "platform/sdk/desktop_social_sdk.h"

#include <utility>

#include "platform/app/debug.h"

namespace platform {

void DesktopSocialSdk::Init(std::function<void()> onInitialized) {
    Deliver([this, run = _run, done = std::move(onInitialized)] {
        // Restart raises _run, so a callback queued before it finds a mismatch and neither sets
        // _initialized nor calls done.
        if (run != _run) return;
        if (!_initialized) Debug::Log("Social SDK: desktop stand-in, no social network behind it");
        _initialized = true;
        if (done) done();
    });
}

void DesktopSocialSdk::ActivateApp() {
    if (!_initialized) {
        Debug::LogWarning("Social SDK: activate app before initialisation; not recorded");
        return;
    }
    ++_activations;
}

void DesktopSocialSdk::FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) {
    Deliver([this, run = _run, done = std::move(callback)] {
        if (run != _run || !done) return;
        done(AppLinkResult{});
    });
}

void DesktopSocialSdk::Restart() {
    _initialized = false;
    _activations = 0;
    ++_run;
}

}  // namespace platform
