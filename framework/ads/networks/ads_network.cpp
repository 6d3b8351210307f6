/*
 * Keeps the events pointer for derived networks; consent and types are ignored.
 */
#include "framework/ads/networks/ads_network.h"

namespace Quorvel::Ads::Networks {

void AdsNetwork::Init(IAdNetworkEvents* events, bool, AdsType) { _events = events; }

}  // namespace Quorvel::Ads::Networks
