#pragma once
// The ad network the game lists for devices: one interstitial and one rewarded placement of the
// video-ads SDK, with the player's consent passed on at initialisation. For the rewarded unit
// the module hears complete (finished) or canceled (skipped, failed) and then close; for the
// interstitial only the close.

#include <memory>
#include <string>

#include "framework/ads/networks/ads_network.h"
#include "framework/ads/networks/i_ad_interstitial.h"
#include "framework/ads/networks/i_ad_rewarded.h"
#include "framework/core/event.h"
#include "platform/io/data_asset.h"
#include "platform/sdk/video_ads.h"
#include "platform/tasks/task.h"

namespace Sources {

class VexaAdsNetwork : public platform::DataAssetOf<VexaAdsNetwork, Quorvel::Ads::Networks::AdsNetwork>,
                       public Quorvel::Ads::Networks::IAdInterstitial,
                       public Quorvel::Ads::Networks::IAdRewarded {
public:
    class VideoAdUnit : public Quorvel::Ads::Networks::IAdUnit {
    public:
        Quorvel::Event<> OnCanceled;
        Quorvel::Event<> OnComplete;
        /// Raised after either of the two above.
        Quorvel::Event<> OnClose;

        VideoAdUnit() = default;
        /// Copies the settings only: a copy starts with no listeners and no show in progress.
        VideoAdUnit(const VideoAdUnit& other) : _placement(other._placement), _order(other._order) {}
        VideoAdUnit& operator=(const VideoAdUnit& other);

        int Order() const override { return _order; }
        void SetOrder(int order) override { _order = order; }
        /// Asks the SDK whether the placement can be shown now.
        bool Ready() const override;
        bool Shown() const override { return _shown; }
        void Show() override;

        const std::string& Placement() const { return _placement; }
        /// The show options kept since the first Show; null before.
        const std::shared_ptr<platform::sdk::ShowOptions>& Options() const { return _options; }
        /// Where a result that arrives inside Show is held until the next frame.
        void SetEvents(Quorvel::Ads::Networks::IAdNetworkEvents* events) { _events = events; }

        template <class V>
        void VisitFields(V& v) {
            v("_placement", _placement);
            v("Order", _order);
        }

    private:
        void OnResult(platform::sdk::ShowResult result);
        platform::Task ReportNextFrame(platform::sdk::ShowResult result);

        std::string _placement;
        std::shared_ptr<platform::sdk::ShowOptions> _options;
        int _order = 0;
        bool _shown = false;
        bool _inShow = false;
        Quorvel::Ads::Networks::IAdNetworkEvents* _events = nullptr;
    };

    /// Initialises the SDK with the game's id, hands it the consent and connects the units'
    /// reports to `events`; `types` does not matter to it.
    void Init(Quorvel::Ads::Networks::IAdNetworkEvents* events, bool hasConsent, AdsType types) override;
    void GetUnits(Quorvel::Ads::Networks::InterstitialUnits& units) override;
    void GetUnits(Quorvel::Ads::Networks::RewardedUnits& units) override;

    const VideoAdUnit& InterstitialUnit() const { return _interstitial; }
    const VideoAdUnit& RewardedUnit() const { return _rewarded; }

    template <class V>
    void VisitFields(V& v) {
        v("_gameIdForAndroid", _gameIdForAndroid);
        v("_gameIdForIos", _gameIdForIos);
        v("_interstitial", _interstitial);
        v("_rewarded", _rewarded);
    }

private:
    void InterstitialClosed();
    void RewardedClosed();
    void RewardedCanceled();
    void RewardedComplete();

    std::string _gameIdForAndroid;
    std::string _gameIdForIos;
    VideoAdUnit _interstitial;
    VideoAdUnit _rewarded;
};

}  // namespace Sources
