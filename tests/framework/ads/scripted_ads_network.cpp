/*
 * Init builds the four units, and the two closing methods then turn a test's calls into network
 * events. Init has to run first, because those methods dereference the units it creates.
 */
#include "tests/framework/ads/scripted_ads_network.h"

namespace axe_test {

void ScriptedAdsNetwork::Init(Quorvel::Ads::Networks::IAdNetworkEvents* e, bool hasConsent, AdsType types) {
    AdsNetwork::Init(e, hasConsent, types);
    ++inits;
    consent = hasConsent;
    // Each unit gets a copy of Order and Ready, so a later change to those fields reaches the
    // units only through another Init.
    auto make = [this](const char* kind) {
        auto unit = std::make_shared<ScriptedAdUnit>();
        unit->kind = kind;
        unit->order = Order;
        unit->ready = Ready;
        return unit;
    };
    interstitial = make("interstitial");
    rewarded = make("rewarded");
    banner = make("banner");
    rectangle = make("rectangle");
}

void ScriptedAdsNetwork::EndRewarded(bool watched) {
    // Cleared before the events go out, so a handler that asks Shown() already gets false. The
    // outcome is reported before the close.
    rewarded->shown = false;
    if (watched) _events->OnRewardedComplete();
    else _events->OnRewardedCanceled();
    _events->OnRewardedClose();
}

void ScriptedAdsNetwork::CloseInterstitial() {
    interstitial->shown = false;
    _events->OnInterstitailClose();
}

}  // namespace axe_test
