/*
 * Builds one store-link parameter by joining the set campaign fields, with Source as the gate.
 */
#include "framework/services/referrer_data.h"

#include "framework/services/url_escape.h"

namespace Quorvel {

std::string ReferrerData::GetReferer() const {
    if (Source.empty()) return {};
    // Source "a b" with Medium "web" gives referrer=utm_source%3Da%20b%26utm_medium%3Dweb; the
    // joining = and & are already escaped.
    std::string out = "referrer=utm_source%3D" + UrlEscape::Escape(Source);
    const std::pair<const char*, const std::string*> rest[] = {
        {"%26utm_medium%3D", &Medium}, {"%26utm_term%3D", &Term}, {"%26utm_content%3D", &Content}, {"%26utm_campaign%3D", &Campaign}};
    for (const auto& [prefix, value] : rest)
        if (!value->empty()) out += prefix + UrlEscape::Escape(*value);
    return out;
}

}  // namespace Quorvel
