#pragma once
// The ads module: one state per ad kind, the networks and their units by priority, and the
// display processes that carry out every request as frame tasks on the global host "Ads".
// All its times are real seconds: they run on while the game's time scale is 0.
//
// Beyond what each request asks, two rules keep ads from piling up: a full-screen ad never
// starts over another one or over a purchase in progress (the store's OnPurchaseBegin until its
// OnPurchaseComplete / OnPurchaseFailed), and an interstitial never starts within
// Interstitial.DelayBetweenShows of any full-screen ad closing.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/ads/i_game_ads.h"
#include "framework/ads/networks/ad_unit_lists.h"
#include "framework/ads/networks/i_ad_network_events.h"
#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "framework/store/store_failuer_reason.h"
#include "framework/store/store_product.h"
#include "platform/core/object.h"
#include "platform/tasks/task.h"

namespace Quorvel {
class DataOptions;
class HandleCoroutine;
}  // namespace Quorvel

namespace Quorvel::Ads {

class DataAds;
namespace Networks {
class AdsNetwork;
}

class GameModuleAds : public platform::Object,
                      public Modules::IGameAds,
                      public Networks::IAdNetworkEvents,
                      public IDisposable {
public:
    enum class AdState : std::int32_t { Disable = 0, Ready = 1, Waiting = 2, Shown = 3, Closed = 4 };
    struct ModuleState {
        bool Initialized = false;
        bool Activated = false;
    };

    /// A full-screen ad whose network has not reported its close after this many real seconds
    /// counts as closed without a reward, so the game is never left paused behind it.
    static constexpr float kCloseDeadline = 120.0f;
    /// Seconds a rewarded request looks for a ready unit before it gives up.
    static constexpr float kRewardedTimeout = 3.0f;

    /// Takes the options and the DataAds copy from the core, makes the host "Ads", and
    /// initialises at once when consent is answered or ignored; an unknown consent becomes Request.
    GameModuleAds();
    /// Stops every process and removes the host.
    ~GameModuleAds() override;

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IGameAds>(); }
    void Dispose() override {}

    Modules::AdsStateCallback& OnShow() override { return _onShow; }
    Modules::AdsStateCallback& OnClose() override { return _onClose; }
    Modules::BannerStateCallback& OnBannerState() override { return _onBannerState; }
    Modules::RewardedChangeState& OnRewardedState() override { return _onRewardedState; }

    /// An interstitial that looks for a unit for about 1.5 s.
    void ShowInterstitial() override;
    /// The same looking for about 0.5 s; `closed` is called after it closed (never when the
    /// request is refused or finds no unit).
    void ShowInterstitial(Modules::InterstitialAdsCallback closed) override;
    bool IsInterstitialReady() override;
    bool IsBannerShown() const override { return _isBannerShown; }
    void ShowBanner() override;
    void ShowBanner(Modules::BannerPosition position) override;
    void HideBanner() override;
    /// `callback` is called exactly once: (true, 0) when the video was watched, (false, 0) when
    /// it was skipped or failed, when no video became ready in time, when the request is refused
    /// (at once) and when the network never answers (after kCloseDeadline).
    void ShowRewarded(Modules::RewardedAdsCallback callback) override;
    bool IsRewardedReady() override;
    void ShowRectangle(int x, int y) override;
    void HideRectangle() override;

    void OnRewardedComplete() override;
    void OnRewardedCanceled() override;
    void OnRewardedClose() override;
    void OnBannerShown() override {}
    void OnBannerHidden() override {}
    void OnInterstitailClose() override;
    HandleCoroutine* GetHandle() override;

    /// Every options change: a no-ads purchase switches off interstitials, banners and
    /// rectangles; an answered consent initialises the networks.
    void OnChangeOptions(DataOptions& options);

    AdState InterstitialState() const { return _interstitial; }
    AdState BannerState() const { return _banner; }
    AdState RewardedState() const { return _rewarded; }
    AdState RectangleState() const { return _rectangle; }
    bool Initialized() const { return _state.Initialized; }
    /// The networks in use, in the order they were initialised.
    const std::vector<std::shared_ptr<Networks::AdsNetwork>>& Networks() const { return _networks; }

private:
    void Init();
    void RequestInterstitial(float timeout, Modules::InterstitialAdsCallback closed);
    void RequestBanner(Modules::BannerPosition position);
    void RequestBanner(int x, int y);
    void OnPurchaseBegin(std::shared_ptr<Modules::StoreProduct> product);
    void OnPurchaseComplete(std::shared_ptr<Modules::StoreProduct> product);
    void OnPurchaseFailed(std::shared_ptr<Modules::StoreProduct> product, const Modules::StoreFailuerReason& reason);

    /// True while a full-screen ad of `kind` may not start (see the rules at the top).
    bool FullscreenHeldBack(Modules::AdsBannerType kind) const;
    /// Calls the stored rewarded callback once and forgets it.
    void AnswerRewarded(bool success);
    void StartRewardedReadyProcess();
    void StartProcess(platform::Task task, std::vector<platform::Coroutine>* running);

    platform::Task BannerProcess(Modules::BannerPosition position);
    platform::Task RectangleProcess(int x, int y);
    platform::Task InterstitialProcess(float timeout);
    platform::Task InterstitialRepeatProcess();
    platform::Task RewardedProcess(float timeout);
    platform::Task RewardedReadyProcess();

    ScopedListener _onChangeOptions;
    ScopedListener _onPurchaseBegin;
    ScopedListener _onPurchaseComplete;
    ScopedListener _onPurchaseFailed;
    Modules::AdsStateCallback _onShow;
    Modules::AdsStateCallback _onClose;
    Modules::BannerStateCallback _onBannerState;
    Modules::RewardedChangeState _onRewardedState;
    std::shared_ptr<DataAds> _data;
    AdState _interstitial = AdState::Disable;
    AdState _banner = AdState::Disable;
    Modules::BannerPosition _bannerPosition = Modules::BannerPosition::Bottom;
    AdState _rewarded = AdState::Disable;
    AdState _rectangle = AdState::Disable;
    glm::vec2 _rectanglePosition{0.0f};
    Modules::RewardedAdsCallback _rewardedCallback;
    Modules::InterstitialAdsCallback _interstitialCallback;
    platform::Ref<HandleCoroutine> _handle;
    std::shared_ptr<DataOptions> _options;
    ModuleState _state;
    Networks::BannerUnits _bannerUnits;
    Networks::InterstitialUnits _interstitialUnits;
    Networks::RewardedUnits _rewardedUnits;
    Networks::RectangleUnits _rectangleUnits;
    std::vector<std::shared_ptr<Networks::AdsNetwork>> _networks;
    bool _isBannerShown = false;

    std::vector<platform::Coroutine> _bannerProcesses;
    std::vector<platform::Coroutine> _rectangleProcesses;
    platform::Coroutine _rewardedReadyProcess;
    bool _purchaseInProgress = false;
    std::optional<float> _lastFullscreenClose;  // real seconds since start
};

}  // namespace Quorvel::Ads
