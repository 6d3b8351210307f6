#pragma once

#include "framework/ads/networks/ad_unit_lists.h"

namespace Quorvel::Ads::Networks {

/// A network that offers rectangle units.
class IAdRectangle {
public:
    virtual ~IAdRectangle() = default;
    /// Appends this network's units; never removes or reorders.
    virtual void GetUnits(RectangleUnits& units) = 0;
};

}  // namespace Quorvel::Ads::Networks
