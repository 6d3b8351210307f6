/*
 * Init creates the units, the GetUnits overloads share them with the caller, and Show and Hide on
 * a unit just count the call and flip a flag. The test reads the same objects through the public
 * members, then ends an ad with EndRewarded or CloseInterstitial, which report through the
 * inherited _events. Until Init has run the unit pointers are null, so it must come before both.
 */
#pragma once
// An ad network a test drives by hand: one unit of every kind, each with the asset's Order and
// readiness; shows are recorded and reported only when the test says so.

#include <memory>
#include <string>
#include <vector>

#include "framework/ads/networks/ads_network.h"
#include "framework/ads/networks/i_ad_banner.h"
#include "framework/ads/networks/i_ad_interstitial.h"
#include "framework/ads/networks/i_ad_rectangle.h"
#include "framework/ads/networks/i_ad_rewarded.h"
#include "platform/io/data_asset.h"

namespace axe_test {

// Implementing both unit interfaces lets one class serve in all four lists, whether or not the
// kind has a position.
class ScriptedAdUnit : public Quorvel::Ads::Networks::ISmallAdUnit, public Quorvel::Ads::Networks::IPositionAdUnit {
public:
    std::string kind;
    int order = 0;
    bool ready = true;
    // The current state, while shows and hides only grow: two Show calls in a row leave shown true
    // and shows at 2. Ending an ad through the network clears shown without adding to hides.
    bool shown = false;
    int shows = 0;
    int hides = 0;

    int Order() const override { return order; }
    void SetOrder(int o) override { order = o; }
    bool Ready() const override { return ready; }
    bool Shown() const override { return shown; }
    void Show() override {
        ++shows;
        shown = true;
    }
    // Positions are accepted and dropped, so a test can't check placement through this unit.
    void SetPosition(Quorvel::Modules::BannerPosition) override {}
    void SetPosition(glm::vec2) override {}
    void Hide() override {
        ++hides;
        shown = false;
    }
};

class ScriptedAdsNetwork : public platform::DataAssetOf<ScriptedAdsNetwork, Quorvel::Ads::Networks::AdsNetwork>,
                           public Quorvel::Ads::Networks::IAdInterstitial,
                           public Quorvel::Ads::Networks::IAdRewarded,
                           public Quorvel::Ads::Networks::IAdBanner,
                           public Quorvel::Ads::Networks::IAdRectangle {
public:
    int Order = 0;
    bool Ready = true;

    // Passes the fields by reference, so the visitor can write them as well as read them.
    template <class V>
    void VisitFields(V& v) {
        v("Order", Order);
        v("Ready", Ready);
    }

    void Init(Quorvel::Ads::Networks::IAdNetworkEvents* events, bool hasConsent, AdsType types) override;
    void GetUnits(Quorvel::Ads::Networks::InterstitialUnits& units) override { units.push_back(interstitial); }
    void GetUnits(Quorvel::Ads::Networks::RewardedUnits& units) override { units.push_back(rewarded); }
    void GetUnits(Quorvel::Ads::Networks::BannerUnits& units) override { units.push_back(banner); }
    void GetUnits(Quorvel::Ads::Networks::RectangleUnits& units) override { units.push_back(rectangle); }

    /// The rewarded video ends: watched (true) or not, then closes.
    void EndRewarded(bool watched);
    void CloseInterstitial();
    Quorvel::Ads::Networks::IAdNetworkEvents* events() const { return _events; }

    std::shared_ptr<ScriptedAdUnit> interstitial, rewarded, banner, rectangle;
    // Counts Init calls. A second Init replaces all four units, and lists filled earlier keep the
    // old ones, which this network no longer changes.
    int inits = 0;
    bool consent = false;
};

}  // namespace axe_test
