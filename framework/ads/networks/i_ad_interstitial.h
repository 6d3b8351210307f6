#pragma once

#include "framework/ads/networks/ad_unit_lists.h"

namespace Quorvel::Ads::Networks {

/// A network that offers interstitial units.
class IAdInterstitial {
public:
    virtual ~IAdInterstitial() = default;
    /// Appends this network's units; never removes or reorders.
    virtual void GetUnits(InterstitialUnits& units) = 0;
};

}  // namespace Quorvel::Ads::Networks
