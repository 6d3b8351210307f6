#pragma once
// The ads service: banners, rectangles, interstitials and rewarded videos.

#include <cstdint>
#include <functional>

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"

namespace Quorvel::Modules {

/// Which full-screen kind an OnShow / OnClose event is about.
enum class AdsBannerType : std::int32_t { Interstitial = 0, Rewarded = 1 };
/// Screen edge of a banner.
enum class BannerPosition : std::int32_t { Top = 0, Bottom = 1 };

using AdsStateCallback = Event<AdsBannerType>;
using BannerStateCallback = Event<bool>;
using RewardedChangeState = Event<bool>;
/// Result of one rewarded video; `value` is always 0.
using RewardedAdsCallback = std::function<void(bool success, int value)>;
/// Closed notice for one interstitial request.
using InterstitialAdsCallback = std::function<void()>;

class IGameAds : public virtual IGameModule {
public:
    virtual AdsStateCallback& OnShow() = 0;
    virtual AdsStateCallback& OnClose() = 0;
    virtual BannerStateCallback& OnBannerState() = 0;
    virtual RewardedChangeState& OnRewardedState() = 0;

    virtual void ShowInterstitial() = 0;
    virtual void ShowInterstitial(InterstitialAdsCallback closed) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsBannerShown() const = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowRewarded(RewardedAdsCallback callback) = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void ShowRectangle(int x, int y) = 0;
    virtual void HideRectangle() = 0;
};

}  // namespace Quorvel::Modules
