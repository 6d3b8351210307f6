#pragma once

#include <functional>

#include "framework/ads/networks/dummy_placed_ad_unit.h"
#include "framework/ads/networks/i_ad_unit.h"

namespace Quorvel::Ads::Networks {

/// The test network's banner, shown at the stored screen edge (the bottom until told).
class DummyBannerAdUnit : public DummyPlacedAdUnit<ISmallAdUnit, Modules::BannerPosition> {
public:
    DummyBannerAdUnit(std::function<void(Modules::BannerPosition)> show, std::function<void()> hide)
        : DummyPlacedAdUnit(std::move(show), std::move(hide), Modules::BannerPosition::Bottom) {}
};

}  // namespace Quorvel::Ads::Networks
