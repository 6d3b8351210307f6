#pragma once

#include "framework/ads/i_game_ads.h"
#include "platform/core/object.h"

namespace Quorvel::Dummies {

/// Stands in for the ads module: keeps the events so game code can subscribe early, shows nothing.
class DummyGameModuleAds : public platform::Object, public Modules::IGameAds, public IEventsHandler {
public:
    DummyGameModuleAds() : platform::Object("DummyGameModuleAds") {}

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IGameAds>(); }

    Modules::AdsStateCallback& OnShow() override { return _onShow; }
    Modules::AdsStateCallback& OnClose() override { return _onClose; }
    Modules::BannerStateCallback& OnBannerState() override { return _onBannerState; }
    Modules::RewardedChangeState& OnRewardedState() override { return _onRewardedState; }

    void ShowInterstitial() override {}
    void ShowInterstitial(Modules::InterstitialAdsCallback) override {}
    bool IsInterstitialReady() override { return false; }
    bool IsBannerShown() const override { return false; }
    void ShowBanner() override {}
    void ShowBanner(Modules::BannerPosition) override {}
    void HideBanner() override {}
    /// No video can be shown yet: the caller hears so at once, as from the real module.
    void ShowRewarded(Modules::RewardedAdsCallback callback) override {
        if (callback) callback(false, 0);
    }
    bool IsRewardedReady() override { return false; }
    void ShowRectangle(int, int) override {}
    void HideRectangle() override {}

    /// Moves the OnClose, OnShow and OnRewardedState listeners to `module`; banner listeners stay.
    void CloneEventsTo(IGameModule& module) override;

private:
    Modules::AdsStateCallback _onShow;
    Modules::AdsStateCallback _onClose;
    Modules::BannerStateCallback _onBannerState;
    Modules::RewardedChangeState _onRewardedState;
};

}  // namespace Quorvel::Dummies
