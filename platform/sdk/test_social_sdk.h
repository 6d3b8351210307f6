#pragma once

#include <memory>
#include <string>

#include "platform/sdk/social_sdk.h"

namespace platform {

/// A social SDK that a test scripts: what the deferred link fetch answers, whether
/// initialisation finishes by itself, whether activation fails. Counts every call across runs.
/// Install it with SocialSdk::Install(std::make_shared<TestSocialSdk>()).
class TestSocialSdk : public SocialSdk, public std::enable_shared_from_this<TestSocialSdk> {
public:
    /// Fetches from now on answer with this address (empty: with no link).
    void AnswerWithLink(std::string url);
    /// Fetches from now on fail with this error.
    void AnswerWithFailure(std::string error);
    /// While held, Init waits for CompleteInitialization instead of finishing on the next frame.
    void HoldInitialization(bool hold) { _hold = hold; }
    /// Finishes a held initialisation now; false when none is waiting.
    bool CompleteInitialization();
    /// While set, ActivateApp throws std::runtime_error.
    void FailActivation(bool fail) { _failActivation = fail; }

    int initCalls() const { return _initCalls; }
    int activations() const { return _activations; }
    int fetches() const { return _fetches; }

    void Init(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override;
    void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) override;
    /// Forgets the initialisation and any held one; the script and the counts stay.
    void Restart() override;

private:
    void FinishInit(std::function<void()> done);

    AppLinkResult _answer;
    std::function<void()> _held;
    bool _hold = false;
    bool _failActivation = false;
    bool _initialized = false;
    int _initCalls = 0;
    int _activations = 0;
    int _fetches = 0;
    unsigned _run = 0;
};

}  // namespace platform
