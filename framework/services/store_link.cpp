/*
 * Builds a store address from the link's ids on first use and keeps it for later reads and opens.
 */
#include "framework/services/store_link.h"

#include "framework/core/game_service_locator.h"
#include "framework/services/app_config.h"
#include "framework/services/apple_app_store_links.h"
#include "framework/services/google_play_links.h"
#include "platform/app/application.h"

namespace Quorvel {

// An address already built does not follow later changes to Bundle, AppleId or the config's
// referrer; call Init() again to rebuild it.
void StoreLink::Init() {
    const platform::RuntimePlatform running = platform::Application::platform();
    if (running == platform::RuntimePlatform::IPhonePlayer) {
        _url = AppleAppStoreLinks(AppleId).Market();
        return;
    }
    auto config = GameServiceLocator::Get<AppConfig>();
    const GooglePlayLinks links(Bundle, config ? config->Referrer : ReferrerData{});
    _url = running == platform::RuntimePlatform::Android ? links.Market() : links.Url();
}

const std::string& StoreLink::Url() {
    if (_url.empty()) Init();
    return _url;
}

void StoreLink::Open() {
    // Url() must run first, since it fills the _url passed on here.
    if (!Url().empty()) platform::Application::OpenURL(_url);
}

}  // namespace Quorvel
