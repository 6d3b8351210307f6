#pragma once
// The social-network SDK as the game sees it: initialise, report app activations, and fetch the
// install's deferred deep link. Callbacks arrive on the main thread, at the operations phase of
// a later frame, never inside the call that asked for them; a fresh engine drops pending ones.

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// The answer to a deferred app-link fetch.
struct AppLinkResult {
    /// The address the install came with; empty when it came with none.
    std::string targetUrl;
    /// Why the fetch failed; empty when it succeeded (with or without a link).
    std::string error;

    bool failed() const { return !error.empty(); }
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    /// Starts the SDK; `onInitialized` is called once when it is ready (never, if it cannot start).
    virtual void Init(std::function<void()> onInitialized) = 0;
    /// True once initialisation has finished in this run.
    virtual bool IsInitialized() const = 0;
    /// Records one activation of the app. May throw when the SDK is in a bad state.
    virtual void ActivateApp() = 0;
    /// `callback` is called once with the result.
    virtual void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) = 0;

    /// The application starts again (a fresh engine): forget this run's initialisation.
    virtual void Restart() = 0;

    /// The SDK in use: the one installed, else the desktop form.
    static SocialSdk& Current();
    /// Puts `sdk` in use (tests install a scripted one); empty goes back to the desktop form.
    static void Install(std::shared_ptr<SocialSdk> sdk);

protected:
    /// Runs `fn` at the operations phase of the next frame.
    static void Deliver(std::function<void()> fn);
};

}  // namespace platform
