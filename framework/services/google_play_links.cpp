/*
 * Builds the store-app and web addresses around one shared query.
 */
#include "framework/services/google_play_links.h"

namespace Quorvel {

GooglePlayLinks::GooglePlayLinks(const std::string& package, const ReferrerData& referrer) {
    std::string id = package;
    // Package "x.y" with referrer text "a=b" gives "details?id=x.y&a=b".
    if (const std::string ref = referrer.GetReferer(); !ref.empty()) id += "&" + ref;
    _market = "market://details?id=" + id;
    _url = "https://play.google.com/store/apps/details?id=" + id;
}

}  // namespace Quorvel
