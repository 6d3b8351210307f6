/*
 * Chooses which social SDK is in use and carries callbacks to a later frame as async operations.
 * An installed SDK takes precedence over the desktop one, and an engine reset restarts both.
 */
#include "platform/sdk/social_sdk.h"

#include <utility>

#include "platform/core/async_operation.h"
#include "platform/frame/engine.h"
#include "platform/sdk/desktop_social_sdk.h"

namespace platform {
namespace {

// One SDK callback waiting for the next frame's operations phase.
class SdkCallback : public AsyncOperation {
public:
    explicit SdkCallback(std::function<void()> fn) : _fn(std::move(fn)) {}
    void Step() override {
        auto fn = std::move(_fn);
        // Called before the callback, so the operation is completed even if fn throws.
        Complete();
        if (fn) fn();
    }

private:
    std::function<void()> _fn;
};

struct Registry {
    DesktopSocialSdk desktop;
    std::shared_ptr<SocialSdk> installed;

    // The hook can keep `this` because the only Registry is the static in R(), which is never
    // moved.
    Registry() {
        // A new run of the application starts the SDK over.
        Engine::AddResetHook([this] {
            desktop.Restart();
            if (installed) installed->Restart();
        });
    }
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

SocialSdk& SocialSdk::Current() {
    Registry& r = R();
    return r.installed ? *r.installed : static_cast<SocialSdk&>(r.desktop);
}

void SocialSdk::Install(std::shared_ptr<SocialSdk> sdk) { R().installed = std::move(sdk); }

void SocialSdk::Deliver(std::function<void()> fn) { AsyncOperation::Begin(std::make_shared<SdkCallback>(std::move(fn))); }

}  // namespace platform
