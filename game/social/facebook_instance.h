#pragma once
// Starts the social SDK when the application loads, reports every activation of the app, and
// fetches the install's deferred deep link once per installation (kept under "fdp").

#include <string>

#include "platform/scene/script.h"

namespace platform {
struct AppLinkResult;
}

class FacebookInstance : public platform::Script {
public:
    /// The deep link is known for this run: fetched, or read back from the preference store.
    static bool Initialized;
    /// The install's deferred deep link; empty when it came with none.
    static std::string Deeplink;

    /// Preference key of the deep link as received on the first run.
    static constexpr const char* kDeeplinkKey = "fdp";

    /// Once, when the application loads (register with platform::BeforeFirstScene): makes the
    /// persistent "Facebook" object and starts the SDK.
    static void Initialize();

protected:
    /// A resume reports an activation once the SDK is ready; a pause does nothing.
    void OnApplicationPause(bool paused) override;

private:
    static void OnInitialized();
    static void DeepLinkCallback(const platform::AppLinkResult& result);
};
