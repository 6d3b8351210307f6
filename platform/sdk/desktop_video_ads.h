#pragma once
// The desktop's stand-in for a video-ads service: placements become ready a short while after
// Initialize (and again a while after each show), and a show covers the screen with a "video":
// an animated placeholder with a countdown, a skip button after a few seconds, the game's sound
// paused and its interface unreachable underneath. Watched to the end it answers Finished,
// skipped Skipped; a show that cannot start answers Failed at the next frame.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/sdk/video_ads.h"

namespace platform::sdk {

class DesktopVideoAdsView;

class DesktopVideoAds : public IVideoAdsSdk {
public:
    /// Real seconds from Initialize until every placement is ready.
    float readyDelay = 1.5f;
    /// Real seconds after a show before its placement is ready again.
    float reloadDelay = 2.0f;
    /// Length of a video, real seconds.
    float videoSeconds = 12.0f;
    /// Real seconds before the skip button appears.
    float skippableAfter = 4.0f;

    DesktopVideoAds() = default;
    ~DesktopVideoAds() override;

    void Initialize(const std::string& gameId) override;
    void SetMetaData(const MetaData& metaData) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, std::shared_ptr<ShowOptions> options) override;

    /// The video on screen, if any.
    struct Playing {
        std::string placementId;
        std::shared_ptr<ShowOptions> options;
        float elapsed = 0;
    };
    const std::optional<Playing>& playing() const { return _playing; }
    /// The player's skip: answered Skipped, once the skip button is offered.
    void Skip();
    /// The consent the game passed ("true" / "false"), empty until it did.
    const std::string& consent() const { return _consent; }

private:
    friend class DesktopVideoAdsView;
    void Tick(float realSeconds);
    void Finish(ShowResult result);
    void EnsureView();

    bool _initialized = false;
    std::optional<float> _readyIn;
    bool _loaded = false;
    std::map<std::string, float> _reloading;  // placement -> seconds until ready again
    std::optional<Playing> _playing;
    std::vector<std::shared_ptr<ShowOptions>> _failNextFrame;
    std::string _consent;
    bool _soundWasPaused = false;
    Ref<DesktopVideoAdsView> _view;
};

}  // namespace platform::sdk
