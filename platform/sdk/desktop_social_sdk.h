#pragma once

#include "platform/sdk/social_sdk.h"

namespace platform {

/// The social SDK on the desktop: there is no social network behind it. It is ready on the
/// next frame, keeps count of activations and answers every deferred link fetch with no link.
class DesktopSocialSdk : public SocialSdk {
public:
    void Init(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return _initialized; }
    /// Before initialisation: a warning, nothing recorded.
    void ActivateApp() override;
    void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) override;
    void Restart() override;

    /// Activations recorded in this run.
    int activations() const { return _activations; }

private:
    bool _initialized = false;
    int _activations = 0;
    // Bumped by Restart so a callback of an earlier run does nothing.
    unsigned _run = 0;
};

}  // namespace platform
