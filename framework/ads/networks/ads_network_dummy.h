#pragma once
// The test network: placeholder ads drawn with the immediate-mode GUI (a grey full-screen panel
// with a title and buttons, or a grey strip with a slogan) that report to the module exactly as
// a real network does. Offers banners, interstitials and rewarded videos; no rectangles.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/ads/networks/ads_network.h"
#include "framework/ads/networks/dummy_ad_state.h"
#include "framework/ads/networks/gui_config.h"
#include "framework/ads/networks/i_ad_banner.h"
#include "framework/ads/networks/i_ad_interstitial.h"
#include "framework/ads/networks/i_ad_rewarded.h"
#include "platform/core/object.h"
#include "platform/core/rect.h"
#include "platform/io/data_asset.h"
#include "platform/tasks/task.h"

namespace platform {
class Texture2D;
}

namespace Quorvel {
class HandleGui;
}

namespace Quorvel::Ads::Networks {

class DummyAdUnit;
class DummyBannerAdUnit;
class DummyRectangleAdUnit;

class AdsNetworkDummy : public platform::DataAssetOf<AdsNetworkDummy, AdsNetwork>,
                        public IAdBanner,
                        public IAdInterstitial,
                        public IAdRewarded {
public:
    /// Banner height as a fraction of the screen height.
    static constexpr float bannerSize = 0.11f;
    static constexpr std::array<const char*, 3> kBanners = {"Big game, Big money, Download now!", "Advertising sponsor Vexa Engine",
                                                            "This is Ads dummy for test"};

    AdsNetworkDummy();
    ~AdsNetworkDummy() override;

    /// Makes the global host "AdsNetworkDummy", the panel picture and the four units;
    /// `hasConsent` and `types` do not matter to it.
    void Init(IAdNetworkEvents* events, bool hasConsent, AdsType types) override;
    /// Stops its tasks and removes its host.
    void Dispose() override;

    void GetUnits(BannerUnits& units) override;
    void GetUnits(InterstitialUnits& units) override;
    void GetUnits(RewardedUnits& units) override;

    void ShowInterstitial();
    void ShowRewarded();
    void ShowBanner(Modules::BannerPosition position);
    void HideBanner();
    void ShowRectangle(glm::vec2 position);
    void HideRectangle();

    DummyAdState State() const { return _state; }
    DummyAdState BannerState() const { return _stateBanner; }
    const std::string& BannerContent() const { return _bannerContent; }
    const platform::Rect& BannerRect() const { return _rectBanner; }
    const platform::Texture2D* Image() const { return _image.get(); }

    template <class V>
    void VisitFields(V&) {}

private:
    platform::Task InterstitialTask();
    platform::Task RewardedTask();
    platform::Task BannerTask();
    void Layout();
    void DrawInterstitial();
    void DrawRewarded();
    void DrawBanner();
    void SetDraw(void (AdsNetworkDummy::*draw)());
    void ClearDraw();
    void BlockUI(bool blocked);

    platform::Ref<HandleGui> _handle;
    DummyAdState _state = DummyAdState::Shown;
    DummyAdState _stateBanner = DummyAdState::Ready;
    Modules::BannerPosition _bannerPosition = Modules::BannerPosition::Bottom;
    glm::vec2 _rectanglePosition{0.0f};
    std::string _bannerContent;
    bool _inited = false;
    std::shared_ptr<platform::Texture2D> _image;
    platform::Rect _rectFullscreen;
    platform::Rect _rectBanner;
    GuiConfig _title, _buttonAward, _buttonCanceled, _bannerText;
    std::vector<std::shared_ptr<DummyAdUnit>> _interstitialUnits, _rewardedUnits;
    std::vector<std::shared_ptr<DummyBannerAdUnit>> _bannerUnits;
    std::vector<std::shared_ptr<DummyRectangleAdUnit>> _rectangleUnits;
    std::array<std::string, 3> _banners;
    platform::Coroutine _rewardedTask;
    void (AdsNetworkDummy::*_drawing)() = nullptr;  // what the draw callback draws now
};

}  // namespace Quorvel::Ads::Networks
