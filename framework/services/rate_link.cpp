/*
 * Chooses the running application's store address once, at construction, and hands it to the
 * platform on Open().
 */
#include "framework/services/rate_link.h"

#include "framework/core/game_service_locator.h"
#include "framework/services/app_config.h"
#include "framework/services/apple_app_store_links.h"
#include "framework/services/google_play_links.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"

namespace Quorvel {

RateLink::RateLink() : platform::Object("RateLink") {
    const platform::RuntimePlatform running = platform::Application::platform();
    if (running == platform::RuntimePlatform::IPhonePlayer) {
        // The config is needed only for the App Store id; the Google Play address uses the
        // application's own identifier and an empty referrer.
        auto config = GameServiceLocator::Get<AppConfig>();
        if (!config) {
            platform::Debug::LogWarning("RateLink: no AppConfig is registered; there is no App Store page to open");
            return;
        }
        // The links object is a temporary, so its string is copied into _url before it goes away.
        _url = AppleAppStoreLinks(config->AppleAppId).Market();
        return;
    }
    const GooglePlayLinks links(platform::Application::identifier(), ReferrerData{});
    _url = running == platform::RuntimePlatform::Android ? links.Market() : links.Url();
}

void RateLink::Open() const {
    if (!_url.empty()) platform::Application::OpenURL(_url);
}

}  // namespace Quorvel
