/*
 * Simulates a video-ad service on a clock that the view supplies through Tick, which counts down
 * the initial load, the per-placement reloads and the running video. Show either starts a video,
 * pausing sound and raising the view's shield, or queues a failure for the next Tick. Both a full
 * run and Skip end in Finish, which undoes those effects and reports through the options'
 * callback. Initialize has to come first, since nothing becomes ready until its delay has run out.
 */
#include "platform/sdk/desktop_video_ads.h"

#include <utility>

#include "platform/app/debug.h"
#include "platform/audio/audio_listener.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/desktop_video_ads_view.h"

namespace platform::sdk {

DesktopVideoAds::~DesktopVideoAds() {
    if (DesktopVideoAdsView* view = _view.get()) {
        view->service = nullptr;
        Destroy(view->gameObject());
    }
}

void DesktopVideoAds::EnsureView() {
    if (_view) return;
    GameObject* host = GameObject::Create("[VideoAds]");
    DontDestroyOnLoad(host);
    auto* view = host->AddComponent<DesktopVideoAdsView>();
    view->service = this;
    _view = Ref<DesktopVideoAdsView>(view);
}

void DesktopVideoAds::Initialize(const std::string& gameId) {
    EnsureView();
    if (_initialized) return;
    _initialized = true;
    _readyIn = readyDelay;
    Debug::Log("Video ads: initialising for game " + gameId);
}

void DesktopVideoAds::SetMetaData(const MetaData& metaData) {
    if (metaData.category != "gdpr") return;
    auto it = metaData.values.find("consent");
    if (it != metaData.values.end()) _consent = it->second;
}

bool DesktopVideoAds::IsReady(const std::string& placementId) const {
    return _loaded && !_playing && _reloading.find(placementId) == _reloading.end();
}

void DesktopVideoAds::Show(const std::string& placementId, std::shared_ptr<ShowOptions> options) {
    EnsureView();
    if (!IsReady(placementId)) {
        // Never answered from inside Show: the caller is still in the middle of asking.
        Debug::LogWarning("Video ads: placement " + placementId + " is not ready; the show fails");
        if (options) _failNextFrame.push_back(std::move(options));
        return;
    }
    _playing = Playing{placementId, std::move(options), 0.0f};
    // Remembered so that Finish restores the earlier state and does not switch on sound the game
    // had already paused.
    _soundWasPaused = AudioListener::pause();
    AudioListener::SetPause(true);
    if (DesktopVideoAdsView* view = _view.get()) view->SetShield(true);
}

void DesktopVideoAds::Skip() {
    if (_playing && _playing->elapsed >= skippableAfter) Finish(ShowResult::Skipped);
}

void DesktopVideoAds::Tick(float realSeconds) {
    // Swapped out first, so a callback that calls Show again queues into a fresh list instead of
    // growing the one being walked.
    for (const auto& options : std::exchange(_failNextFrame, {}))
        if (options->resultCallback) options->resultCallback(ShowResult::Failed);
    if (_readyIn) {
        *_readyIn -= realSeconds;
        if (*_readyIn <= 0) {
            _readyIn.reset();
            _loaded = true;
        }
    }
    // Runs before the video check, so a placement finished in this tick starts with its full
    // reloadDelay.
    for (auto it = _reloading.begin(); it != _reloading.end();) {
        it->second -= realSeconds;
        it = it->second <= 0 ? _reloading.erase(it) : std::next(it);
    }
    if (_playing) {
        _playing->elapsed += realSeconds;
        if (_playing->elapsed >= videoSeconds) Finish(ShowResult::Finished);
    }
}

void DesktopVideoAds::Finish(ShowResult result) {
    if (!_playing) return;
    Playing ended = std::move(*_playing);
    // Cleared before the callback, which may call Show at once: another loaded placement can
    // start, while this one is refused until its reload ends.
    _playing.reset();
    _reloading[ended.placementId] = reloadDelay;
    AudioListener::SetPause(_soundWasPaused);
    if (DesktopVideoAdsView* view = _view.get()) view->SetShield(false);
    if (ended.options && ended.options->resultCallback) ended.options->resultCallback(result);
}

}  // namespace platform::sdk
