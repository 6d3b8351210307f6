#pragma once

#include "framework/ads/networks/ad_unit_lists.h"

namespace Quorvel::Ads::Networks {

/// A network that offers rewarded units.
class IAdRewarded {
public:
    virtual ~IAdRewarded() = default;
    /// Appends this network's units; never removes or reorders.
    virtual void GetUnits(RewardedUnits& units) = 0;
};

}  // namespace Quorvel::Ads::Networks
