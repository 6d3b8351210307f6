#pragma once
// An ad provider as a data asset. The ads module makes its own copy of each listed network,
// initialises it once and collects its units per kind.

#include <cstdint>

#include "framework/ads/networks/i_ad_network_events.h"
#include "framework/core/data_base.h"
#include "framework/core/lifecycle.h"

namespace Quorvel::Ads::Networks {

class AdsNetwork : public DataBase, public IDisposable {
public:
    /// The kinds the module has enabled, OR-ed.
    enum AdsType : std::int32_t { Banner = 1, Interstitial = 2, Rewarded = 4, Rectangle = 8 };

    /// Stores `events`; networks set up their provider and call this base too. `events` is not
    /// owned and outlives the network (the module owns its networks).
    virtual void Init(IAdNetworkEvents* events, bool hasConsent, AdsType types);
    void Dispose() override {}

protected:
    IAdNetworkEvents* _events = nullptr;
};

inline AdsNetwork::AdsType operator|(AdsNetwork::AdsType a, AdsNetwork::AdsType b) {
    return static_cast<AdsNetwork::AdsType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace Quorvel::Ads::Networks
