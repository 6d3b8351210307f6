#pragma once
// A video-ads SDK a test drives by hand: no placement is ready until told, and no show is
// answered until told, so no fill, late readiness, an early close, a failure, an answer from
// inside Show and an SDK that never answers can each be played in order.

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/video_ads.h"

namespace platform::sdk {

class ScriptedVideoAds : public IVideoAdsSdk {
public:
    struct ShowCall {
        std::string placementId;
        std::shared_ptr<ShowOptions> options;
    };

    void Initialize(const std::string& gameId) override { _gameIds.push_back(gameId); }
    void SetMetaData(const MetaData& metaData) override { _metaData.push_back(metaData); }
    bool IsReady(const std::string& placementId) const override { return _ready.count(placementId) > 0; }
    /// Queues the show; answered by Answer, or at once when FailInsideShow was asked.
    void Show(const std::string& placementId, std::shared_ptr<ShowOptions> options) override;

    void SetReady(const std::string& placementId, bool ready);
    /// The next show answers Failed before it returns, as some SDKs do.
    void FailInsideShow() { _failInsideShow = true; }
    /// Answers the oldest show not yet answered; false when none waits.
    bool Answer(ShowResult result);

    /// The ids Initialize was called with, in order.
    const std::vector<std::string>& gameIds() const { return _gameIds; }
    const std::vector<MetaData>& metaData() const { return _metaData; }
    /// Every show asked for, answered or not, oldest first.
    const std::vector<ShowCall>& shows() const { return _shows; }
    std::size_t waitingShows() const { return _waiting.size(); }

private:
    std::vector<std::string> _gameIds;
    std::vector<MetaData> _metaData;
    std::set<std::string> _ready;
    std::vector<ShowCall> _shows;
    std::deque<ShowCall> _waiting;
    bool _failInsideShow = false;
};

}  // namespace platform::sdk
