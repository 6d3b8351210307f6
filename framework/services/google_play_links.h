#pragma once

#include <string>

#include "framework/services/i_store_links.h"
#include "framework/services/referrer_data.h"

namespace Quorvel {

/// An application's Google Play page, with install-referrer campaign parameters when given.
class GooglePlayLinks : public IStoreLinks {
public:
    GooglePlayLinks(const std::string& package, const ReferrerData& referrer);

    const std::string& Market() const override { return _market; }
    const std::string& Url() const override { return _url; }

private:
    std::string _market;
    std::string _url;
};

}  // namespace Quorvel
