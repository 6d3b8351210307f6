#pragma once
// The ads module's settings. Listed among the start-up assets, it brings the ads module in.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ads/game_module_ads.h"
#include "framework/ads/i_game_ads.h"
#include "framework/ads/networks/ads_network.h"
#include "framework/core/data_module.h"
#include "platform/io/data_asset.h"

namespace Quorvel::Ads {

class DataAds : public platform::DataAssetOf<DataAds, DataModule<GameModuleAds>> {
public:
    struct BaseConfig {
        bool Enable = true;
    };
    struct InterstitialConfig : BaseConfig {
        /// Run the repeat process after initialisation (one request after StartDelay).
        bool ShowOnStart = false;
        /// Real seconds before the repeat process's first request.
        float StartDelay = 30;
        /// Real seconds after an interstitial closes before the next may start.
        float DelayBetweenShows = 30;
        bool Repeat = false;
        /// Real seconds after each repeat request.
        float RepeatInterval = 150;
        template <class V>
        void VisitFields(V& v) {
            v("Enable", Enable);
            v("ShowOnStart", ShowOnStart);
            v("StartDelay", StartDelay);
            v("DelayBetweenShows", DelayBetweenShows);
            v("Repeat", Repeat);
            v("RepeatInterval", RepeatInterval);
        }
    };
    struct BannerConfig : BaseConfig {
        /// Request a banner at the end of initialisation.
        bool ShowOnStart = false;
        bool Repeat = true;
        /// Real seconds a banner stays before it is refreshed.
        float RepeatInterval = 60;
        /// Where ShowBanner() without a position puts it.
        Modules::BannerPosition Position = Modules::BannerPosition::Bottom;
        template <class V>
        void VisitFields(V& v) {
            v("Enable", Enable);
            v("ShowOnStart", ShowOnStart);
            v("Repeat", Repeat);
            v("RepeatInterval", RepeatInterval);
            v("Position", Position);
        }
    };
    struct RectangleConfig : BaseConfig {
        template <class V>
        void VisitFields(V& v) {
            v("Enable", Enable);
        }
    };
    struct RewardedConfig : BaseConfig {
        template <class V>
        void VisitFields(V& v) {
            v("Enable", Enable);
        }
    };

    InterstitialConfig Interstitial;
    BannerConfig Banner;
    RectangleConfig Rectangle;
    RewardedConfig Rewarded;
    /// Initialise the networks without waiting for the consent answer, and never ask for it.
    bool IgnorePrivacyDataConsent = false;
    /// The networks, by asset name; the module uses copies of them, in this order.
    std::vector<std::shared_ptr<Networks::AdsNetwork>> Networks;

    template <class V>
    void VisitFields(V& v) {
        v("Interstitial", Interstitial);
        v("Banner", Banner);
        v("Rectangle", Rectangle);
        v("Rewarded", Rewarded);
        v("IgnorePrivacyDataConsent", IgnorePrivacyDataConsent);
        v("Networks", Networks);
    }

    /// Network assets to use instead of Networks, by name, for this process (a command-line
    /// choice); empty: none. Read when the module initialises.
    static void SetNetworksOverride(std::optional<std::vector<std::string>> names);
    static const std::optional<std::vector<std::string>>& NetworksOverride();
    /// The networks the module should copy: the override's assets when one is set and every
    /// name loads (a name that does not is logged and the asset's list is kept), else Networks.
    std::vector<std::shared_ptr<Networks::AdsNetwork>> NetworksInUse() const;
};

}  // namespace Quorvel::Ads
