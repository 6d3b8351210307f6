#pragma once
// The module's per-kind lists of units. Interstitial and rewarded lists hold the same units
// type, so each kind has its own list type: a network offering both answers two GetUnits.

#include <memory>
#include <vector>

#include "framework/ads/networks/i_ad_unit.h"

namespace Quorvel::Ads::Networks {

struct InterstitialUnits : std::vector<std::shared_ptr<IAdUnit>> {};
struct RewardedUnits : std::vector<std::shared_ptr<IAdUnit>> {};
struct BannerUnits : std::vector<std::shared_ptr<ISmallAdUnit>> {};
struct RectangleUnits : std::vector<std::shared_ptr<IPositionAdUnit>> {};

}  // namespace Quorvel::Ads::Networks
