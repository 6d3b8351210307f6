/*
 * Records each show request and holds it until an answer is supplied, oldest first, or fails it on
 * the spot when that was armed.
 */
#include "platform/sdk/scripted_video_ads.h"

namespace platform::sdk {

void ScriptedVideoAds::Show(const std::string& placementId, std::shared_ptr<ShowOptions> options) {
    _shows.push_back({placementId, options});
    if (_failInsideShow) {
        // Cleared before the callback, so a Show made from inside it is queued normally.
        _failInsideShow = false;
        if (options && options->resultCallback) options->resultCallback(ShowResult::Failed);
        return;
    }
    _waiting.push_back({placementId, std::move(options)});
}

void ScriptedVideoAds::SetReady(const std::string& placementId, bool ready) {
    if (ready) _ready.insert(placementId);
    else _ready.erase(placementId);
}

bool ScriptedVideoAds::Answer(ShowResult result) {
    if (_waiting.empty()) return false;
    ShowCall call = std::move(_waiting.front());
    // Removed before the callback, which may itself call Show or Answer.
    _waiting.pop_front();
    if (call.options && call.options->resultCallback) call.options->resultCallback(result);
    return true;
}

}  // namespace platform::sdk
