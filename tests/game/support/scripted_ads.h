#pragma once
// An ads service the test answers by hand: rewarded readiness set by the test, each video's
// result given when the test says. Registered in place of the placeholder, it takes over its
// listeners as a real module would.

#include <functional>
#include <memory>

#include "framework/ads/i_game_ads.h"
#include "platform/core/object.h"

namespace axe_test {

class ScriptedAds : public platform::Object, public Quorvel::Modules::IGameAds {
public:
    ScriptedAds() : platform::Object("ScriptedAds") {}
    platform::Type ServiceInterface() const override { return platform::Type::Of<Quorvel::Modules::IGameAds>(); }

    /// Changes readiness and announces it, as the real module does.
    void SetRewardedReady(bool ready) {
        _ready = ready;
        _onRewardedState.Invoke(ready);
    }
    /// Ends the running video; false: closed before its end.
    void FinishRewarded(bool watched) {
        auto callback = std::move(_pending);
        _pending = nullptr;
        if (callback) callback(watched, 0);
    }
    bool videoRunning() const { return static_cast<bool>(_pending); }
    int videosShown() const { return _shown; }

    Quorvel::Modules::AdsStateCallback& OnShow() override { return _onShow; }
    Quorvel::Modules::AdsStateCallback& OnClose() override { return _onClose; }
    Quorvel::Modules::BannerStateCallback& OnBannerState() override { return _onBanner; }
    Quorvel::Modules::RewardedChangeState& OnRewardedState() override { return _onRewardedState; }
    void ShowInterstitial() override {}
    void ShowInterstitial(Quorvel::Modules::InterstitialAdsCallback closed) override {
        if (closed) closed();
    }
    bool IsInterstitialReady() override { return false; }
    bool IsBannerShown() const override { return false; }
    void ShowBanner() override {}
    void ShowBanner(Quorvel::Modules::BannerPosition) override {}
    void HideBanner() override {}
    void ShowRewarded(Quorvel::Modules::RewardedAdsCallback callback) override {
        ++_shown;
        _pending = std::move(callback);
    }
    bool IsRewardedReady() override { return _ready; }
    void ShowRectangle(int, int) override {}
    void HideRectangle() override {}

private:
    Quorvel::Modules::AdsStateCallback _onShow, _onClose;
    Quorvel::Modules::BannerStateCallback _onBanner;
    Quorvel::Modules::RewardedChangeState _onRewardedState;
    Quorvel::Modules::RewardedAdsCallback _pending;
    bool _ready = false;
    int _shown = 0;
};

}  // namespace axe_test
