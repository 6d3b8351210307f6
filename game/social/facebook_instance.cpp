#include "game/social/facebook_instance.h"

#include <exception>

#include "platform/app/debug.h"
#include "platform/io/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/social_sdk.h"

bool FacebookInstance::Initialized = false;
std::string FacebookInstance::Deeplink;

void FacebookInstance::Initialize() {
    // A new run of the application: what an earlier run learnt is not known yet.
    Initialized = false;
    Deeplink.clear();
    platform::GameObject* go = platform::GameObject::Create("Facebook");
    platform::DontDestroyOnLoad(go);
    go->AddComponent<FacebookInstance>();
    platform::SocialSdk::Current().Init(&FacebookInstance::OnInitialized);
}

void FacebookInstance::OnInitialized() {
    platform::SocialSdk& sdk = platform::SocialSdk::Current();
    sdk.ActivateApp();
    if (!platform::PlayerPrefs::HasKey(kDeeplinkKey)) {
        sdk.FetchDeferredAppLinkData(&FacebookInstance::DeepLinkCallback);
        return;
    }
    Deeplink = platform::PlayerPrefs::GetString(kDeeplinkKey);
    Initialized = true;
}

void FacebookInstance::DeepLinkCallback(const platform::AppLinkResult& result) {
    if (result.failed()) {
        // Not stored: a fetch that failed (offline first run) is asked again on the next run.
        platform::Debug::LogWarning("#DeepLinkCallback: fetch failed (" + result.error + "); asked again on the next run");
        return;
    }
    platform::Debug::Log("#DeepLinkCallback: " + result.targetUrl);
    Deeplink = result.targetUrl;
    Initialized = true;
    platform::PlayerPrefs::SetString(kDeeplinkKey, Deeplink);
    platform::PlayerPrefs::Save();
}

void FacebookInstance::OnApplicationPause(bool paused) {
    if (paused) return;
    platform::SocialSdk& sdk = platform::SocialSdk::Current();
    if (!sdk.IsInitialized()) return;
    try {
        sdk.ActivateApp();
    } catch (const std::exception& e) {
        // An activation that is not reported costs one data point; play goes on.
        platform::Debug::LogWarning(std::string("Facebook: activate app on resume failed: ") + e.what());
    }
}
