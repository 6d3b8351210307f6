/*
 * Builds both App Store addresses once from the numeric id, differing only in scheme.
 */
#include "framework/services/apple_app_store_links.h"

namespace Quorvel {

AppleAppStoreLinks::AppleAppStoreLinks(std::int64_t appId) {
    const std::string page = "apps.apple.com/app/id" + std::to_string(appId);
    _market = "itms-apps://" + page;
    _url = "https://" + page;
}

}  // namespace Quorvel
