#pragma once

#include <cstdint>
#include <string>

#include "framework/services/i_store_links.h"

namespace Quorvel {

/// An application's App Store page by its numeric id.
class AppleAppStoreLinks : public IStoreLinks {
public:
    explicit AppleAppStoreLinks(std::int64_t appId);

    const std::string& Market() const override { return _market; }
    const std::string& Url() const override { return _url; }

private:
    std::string _market;
    std::string _url;
};

}  // namespace Quorvel
