/*
 * Carries a show result from the video-ads SDK to the module that asked for the ad. Init wires the
 * listeners, GetUnits hands out the two units, and a unit's Show passes the SDK a callback that
 * ends in OnResult. From there the outcome event and then the close event reach the network's
 * forwarding methods, which pass them to the events object given to Init.
 */
#include "game/ads/vexa_ads_network.h"

#include "framework/core/game.h"
#include "framework/core/handle_coroutine.h"
#include "platform/app/debug.h"

namespace Sources {

using Quorvel::Ads::Networks::IAdNetworkEvents;
using platform::sdk::ShowResult;

// Options stay behind because their callback captures the unit that made them: copied over, they
// would send this unit's results to the other one. Listeners already attached here are kept.
VexaAdsNetwork::VideoAdUnit& VexaAdsNetwork::VideoAdUnit::operator=(const VideoAdUnit& other) {
    _placement = other._placement;
    _order = other._order;
    return *this;
}

bool VexaAdsNetwork::VideoAdUnit::Ready() const { return platform::sdk::VideoAds::Sdk().IsReady(_placement); }

void VexaAdsNetwork::VideoAdUnit::Show() {
    // Built on the first show and reused by later ones.
    if (!_options) {
        _options = std::make_shared<platform::sdk::ShowOptions>();
        _options->resultCallback = [this](ShowResult result) { OnResult(result); };
    }
    // True only during the SDK call, which is how OnResult recognises an answer given inside it.
    _inShow = true;
    platform::sdk::VideoAds::Sdk().Show(_placement, _options);
    _inShow = false;
    _shown = true;
}

void VexaAdsNetwork::VideoAdUnit::OnResult(ShowResult result) {
    // The module hears of a close only after Show has returned; an SDK answering inside Show
    // is held one frame.
    if (_inShow) {
        Quorvel::HandleCoroutine* handle = _events ? _events->GetHandle() : nullptr;
        if (handle) {
            handle->StartCoroutine(ReportNextFrame(result));
            return;
        }
    }
    switch (result) {
        case ShowResult::Finished: OnComplete.Invoke(); break;
        case ShowResult::Skipped:
        case ShowResult::Failed: OnCanceled.Invoke(); break;
        default:
            // Unknown to us: no reward, and the close still follows so the game goes on.
            platform::Debug::LogError("VexaAdsNetwork: show result out of range (res = " + std::to_string(int(result)) + ")");
            OnCanceled.Invoke();
            break;
    }
    // Cleared before the close goes out, so a close listener already reads Shown() as false. A
    // finished ad thus runs OnComplete, the reset, then OnClose.
    _shown = false;
    OnClose.Invoke();
}

platform::Task VexaAdsNetwork::VideoAdUnit::ReportNextFrame(ShowResult result) {
    co_await platform::NextFrame{};
    // Show has returned by now and cleared _inShow, so this second pass reaches the switch instead
    // of being held again.
    OnResult(result);
}

void VexaAdsNetwork::Init(IAdNetworkEvents* events, bool hasConsent, AdsType types) {
    auto& sdk = platform::sdk::VideoAds::Sdk();
    sdk.Initialize(_gameIdForAndroid);
    platform::sdk::MetaData gdpr("gdpr");
    gdpr.Set("consent", hasConsent ? "true" : "false");
    sdk.SetMetaData(gdpr);
    AdsNetwork::Init(events, hasConsent, types);
    _interstitial.SetEvents(events);
    _rewarded.SetEvents(events);
    // The units are this network's own members; Init may run again and must not attach twice.
    _interstitial.OnClose.Remove(this, &VexaAdsNetwork::InterstitialClosed);
    _interstitial.OnClose.Add(this, &VexaAdsNetwork::InterstitialClosed);
    _rewarded.OnClose.Remove(this, &VexaAdsNetwork::RewardedClosed);
    _rewarded.OnClose.Add(this, &VexaAdsNetwork::RewardedClosed);
    _rewarded.OnCanceled.Remove(this, &VexaAdsNetwork::RewardedCanceled);
    _rewarded.OnCanceled.Add(this, &VexaAdsNetwork::RewardedCanceled);
    _rewarded.OnComplete.Remove(this, &VexaAdsNetwork::RewardedComplete);
    _rewarded.OnComplete.Add(this, &VexaAdsNetwork::RewardedComplete);
}

void VexaAdsNetwork::InterstitialClosed() {
    if (_events) _events->OnInterstitailClose();
}
void VexaAdsNetwork::RewardedClosed() {
    if (_events) _events->OnRewardedClose();
}
void VexaAdsNetwork::RewardedCanceled() {
    if (_events) _events->OnRewardedCanceled();
}
void VexaAdsNetwork::RewardedComplete() {
    if (_events) _events->OnRewardedComplete();
}

// Needs the network to be owned by a shared_ptr already, since shared_from_this throws otherwise.
void VexaAdsNetwork::GetUnits(Quorvel::Ads::Networks::InterstitialUnits& units) {
    // The units live inside the network; the module's references keep the network alive.
    units.push_back(std::shared_ptr<Quorvel::Ads::Networks::IAdUnit>(shared_from_this(), &_interstitial));
}

void VexaAdsNetwork::GetUnits(Quorvel::Ads::Networks::RewardedUnits& units) {
    units.push_back(std::shared_ptr<Quorvel::Ads::Networks::IAdUnit>(shared_from_this(), &_rewarded));
}

}  // namespace Sources
