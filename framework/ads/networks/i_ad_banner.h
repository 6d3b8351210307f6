#pragma once

#include "framework/ads/networks/ad_unit_lists.h"

namespace Quorvel::Ads::Networks {

/// A network that offers banner units.
class IAdBanner {
public:
    virtual ~IAdBanner() = default;
    /// Appends this network's units; never removes or reorders.
    virtual void GetUnits(BannerUnits& units) = 0;
};

}  // namespace Quorvel::Ads::Networks
