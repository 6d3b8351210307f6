/*
 * Decides when ads may run and passes requests on to the networks. The constructor or a later
 * options change calls Init once consent is answered, or the constructor does so at once when
 * consent is ignored; Init copies and initialises the networks and gathers their units into one
 * sorted list per enabled ad kind. Requests check the state of their kind, then start a coroutine
 * on the host "Ads" for the timed work. Networks report back through the rewarded and interstitial
 * handlers, which settle the callback, the state and the close time that FullscreenHeldBack reads.
 */
#include "framework/ads/game_module_ads.h"

#include <algorithm>
#include <exception>

#include "framework/ads/data_ads.h"
#include "framework/ads/networks/ads_network.h"
#include "framework/ads/networks/i_ad_banner.h"
#include "framework/ads/networks/i_ad_interstitial.h"
#include "framework/ads/networks/i_ad_rectangle.h"
#include "framework/ads/networks/i_ad_rewarded.h"
#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "framework/core/handle_base.h"
#include "framework/core/handle_coroutine.h"
#include "framework/services/data_options.h"
#include "framework/store/i_game_store.h"
#include "platform/app/debug.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace Quorvel::Ads {
namespace {

using Modules::AdsBannerType;
using Modules::BannerPosition;
using Networks::AdsNetwork;

// Lowest Order first; the stable sort leaves units of equal Order in the order they were gathered,
// network by network.
template <class List>
void SortByOrder(List& units) {
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// A network that does not implement Kind adds nothing. Nulls go before the sort, whose comparison
// dereferences both units.
template <class Kind, class List>
void Collect(const std::vector<std::shared_ptr<AdsNetwork>>& networks, List& units) {
    for (const auto& network : networks)
        if (auto* kind = dynamic_cast<Kind*>(network.get())) kind->GetUnits(units);
    std::erase(units, nullptr);
    SortByOrder(units);
}

template <class List>
bool AnyReady(const List& units) {
    return std::any_of(units.begin(), units.end(), [](const auto& u) { return u->Ready(); });
}

// A refusal counts as an answer; Unknow and Request do not.
bool Answered(PrivacyDataConsent consent) { return consent == PrivacyDataConsent::Granted || consent == PrivacyDataConsent::Denied; }

}  // namespace

GameModuleAds::GameModuleAds() : platform::Object("GameModuleAds") {
    _options = Game::Options();
    if (!_options) _options = std::make_shared<DataOptions>();  // a bare core: behave as for a new player
    Game::Trace(LogLevel::Info, "Game Module Ads Created");
    _handle = platform::Ref<HandleCoroutine>(HandleCoroutine::CreateGlobal("Ads"));
    _data = Game::Get<DataAds>();
    if (!_data) {
        Game::Trace(LogLevel::Warning, "#Ads: no DataAds registered; ads use the built-in settings and no network");
        _data = std::make_shared<DataAds>();
    }
    _onChangeOptions = Game::Application().OnChangeOptions().Listen(this, &GameModuleAds::OnChangeOptions);
    if (auto store = Game::Store()) {
        _onPurchaseBegin = store->OnPurchaseBegin().Listen(this, &GameModuleAds::OnPurchaseBegin);
        _onPurchaseComplete = store->OnPurchaseComplete().Listen(this, &GameModuleAds::OnPurchaseComplete);
        _onPurchaseFailed = store->OnPurchaseFailed().Listen(this, &GameModuleAds::OnPurchaseFailed);
    }

    const PrivacyDataConsent consent = _options->PrivacyDataConsent();
    // A refusal given in an earlier run initialises too: nothing would announce it again.
    if (Answered(consent) || _data->IgnorePrivacyDataConsent) Init();
    if (!_data->IgnorePrivacyDataConsent && consent == PrivacyDataConsent::Unknow) {
        _options->SetPrivacyDataConsent(PrivacyDataConsent::Request);
        _options->SetIsDirty(true);
    }
}

GameModuleAds::~GameModuleAds() {
    // The processes reach into this module; they must not outlive it.
    if (HandleCoroutine* host = _handle.get()) {
        host->StopAllCoroutines();
        platform::Destroy(host->gameObject());
    }
    for (const auto& network : _networks) network->Dispose();
}

HandleCoroutine* GameModuleAds::GetHandle() { return _handle.get(); }

// The order matters: hiding sets Closed, so Disable is written afterwards. Once the banner and
// rectangle are Disable, later changes no longer repeat the hiding. Rewarded videos are left
// alone.
void GameModuleAds::OnChangeOptions(DataOptions& options) {
    if (options.Purchased()) {
        // Hidden as HideBanner/HideRectangle do, also when they were never requested: the log
        // and the banner event tell the game the same story either way.
        if (_banner != AdState::Disable) HideBanner();
        if (_rectangle != AdState::Disable) HideRectangle();
        _interstitial = AdState::Disable;
        _banner = AdState::Disable;
        _rectangle = AdState::Disable;
    }
    if (Answered(options.PrivacyDataConsent())) Init();
}

void GameModuleAds::Init() {
    // The flag is set only at the end, so a run that stopped at an empty mask can be repeated by a
    // later options change.
    if (_state.Initialized) return;
    Game::Trace(LogLevel::Info, "Game Module Ads Initialize");
    // Copies left from such a run are used again instead of being cloned twice. Init is called on
    // the clones, not on the assets in the settings.
    if (_networks.empty()) {
        for (const auto& asset : _data->NetworksInUse()) {
            if (!asset) continue;
            auto copy = std::dynamic_pointer_cast<AdsNetwork>(asset->Clone());
            if (copy) _networks.push_back(std::move(copy));
        }
    }

    const bool purchased = _options->Purchased();
    _interstitial = _data->Interstitial.Enable && !purchased ? AdState::Ready : AdState::Disable;
    _banner = _data->Banner.Enable && !purchased ? AdState::Ready : AdState::Disable;
    _rectangle = _data->Rectangle.Enable && !purchased ? AdState::Ready : AdState::Disable;
    _rewarded = _data->Rewarded.Enable ? AdState::Ready : AdState::Disable;

    // One bit for each enabled kind. With the default settings and a purchase only Rewarded stays
    // on; if that is disabled too, the mask is 0 and no network is initialised.
    int mask = 0;
    if (_banner != AdState::Disable) mask |= AdsNetwork::Banner;
    if (_interstitial != AdState::Disable) mask |= AdsNetwork::Interstitial;
    if (_rewarded != AdState::Disable) mask |= AdsNetwork::Rewarded;
    if (_rectangle != AdState::Disable) mask |= AdsNetwork::Rectangle;
    if (mask == 0) return;

    // Only Granted counts, so Denied, and an ignored consent that is still Unknow, reach the
    // networks as false.
    const bool hasConsent = _options->PrivacyDataConsent() == PrivacyDataConsent::Granted;
    for (const auto& network : _networks) {
        const AdsNetwork& net = *network;
        Game::Trace(LogLevel::Info, platform::detail::DotName(typeid(net)));
        // A throwing network is logged and the loop goes on, so one failure does not keep the
        // others from starting.
        try {
            network->Init(this, hasConsent, static_cast<AdsNetwork::AdsType>(mask));
        } catch (const std::exception& e) {
            platform::Debug::LogError(std::string("#Ads: network ") + network->name() + " failed to initialise: " + e.what());
        } catch (...) {
            platform::Debug::LogError("#Ads: network " + network->name() + " failed to initialise");
        }
    }

    // For each kind the units are gathered after the networks' Init calls and before its first
    // process starts.
    if (_interstitial == AdState::Ready) {
        Collect<Networks::IAdInterstitial>(_networks, _interstitialUnits);
        if (_data->Interstitial.Repeat || _data->Interstitial.ShowOnStart) StartProcess(InterstitialRepeatProcess(), nullptr);
    }
    if (_banner == AdState::Ready) {
        Collect<Networks::IAdBanner>(_networks, _bannerUnits);
        if (_data->Banner.ShowOnStart) ShowBanner();
    }
    if (_rectangle == AdState::Ready) Collect<Networks::IAdRectangle>(_networks, _rectangleUnits);
    if (_rewarded == AdState::Ready) {
        Collect<Networks::IAdRewarded>(_networks, _rewardedUnits);
        StartRewardedReadyProcess();
    }
    _state.Initialized = true;
}

void GameModuleAds::ShowInterstitial() {
    if (_interstitial == AdState::Ready) RequestInterstitial(1.0f, nullptr);
}

void GameModuleAds::ShowInterstitial(Modules::InterstitialAdsCallback closed) {
    if (_interstitial == AdState::Ready) RequestInterstitial(0.0f, std::move(closed));
}

// True when a request could start now: the state is Ready, no rule holds the ad back, and at least
// one unit reports ready.
bool GameModuleAds::IsInterstitialReady() {
    return _interstitial == AdState::Ready && !FullscreenHeldBack(AdsBannerType::Interstitial) && AnyReady(_interstitialUnits);
}

bool GameModuleAds::IsRewardedReady() {
    return _rewarded == AdState::Ready && !FullscreenHeldBack(AdsBannerType::Rewarded) && AnyReady(_rewardedUnits);
}

void GameModuleAds::RequestInterstitial(float timeout, Modules::InterstitialAdsCallback closed) {
    Game::Trace(LogLevel::Info, "#Ads: Request Interstitial");
    if (_interstitial != AdState::Ready) {
        Game::Trace(LogLevel::Info, "#Ads: Request Interstitial BREAK (not ready)");
        return;
    }
    if (!_data->Interstitial.Enable) {
        Game::Trace(LogLevel::Info, "#Ads: Request Interstitial BREAK (disabled)");
        return;
    }
    // Stored before the start, since a task can already have finished when StartCoroutine returns.
    _interstitialCallback = std::move(closed);
    StartProcess(InterstitialProcess(timeout), nullptr);
}

void GameModuleAds::ShowRewarded(Modules::RewardedAdsCallback callback) {
    Game::Trace(LogLevel::Info, "#Ads: Request Rewarded Video");
    if (_rewarded != AdState::Ready) {
        Game::Trace(LogLevel::Info, "#Ads: Request Rewarded Video BREAK (not ready)");
        // Answered here, so the request running now keeps its own callback.
        if (callback) callback(false, 0);
        return;
    }
    _rewardedCallback = std::move(callback);
    StartProcess(RewardedProcess(kRewardedTimeout), nullptr);
}

void GameModuleAds::ShowBanner() { RequestBanner(_data->Banner.Position); }

void GameModuleAds::ShowBanner(BannerPosition position) { RequestBanner(position); }

// Asking for the position of the shown banner does nothing. For a new position HideBanner runs
// first, which stops the tracked processes, hides the old unit and reports false, before the new
// process starts.
void GameModuleAds::RequestBanner(BannerPosition position) {
    if (_banner == AdState::Disable) return;
    Game::Trace(LogLevel::Info, "#Ads: Request banner");
    if (_banner == AdState::Shown) {
        if (position == _bannerPosition) return;
        HideBanner();
    }
    StartProcess(BannerProcess(position), &_bannerProcesses);
}

// Processes are stopped before the state and units change, so a tracked one cannot go on to show a
// banner after this call. The event fires even when no unit was shown.
void GameModuleAds::HideBanner() {
    Game::Trace(LogLevel::Info, "#Ads: Banner process STOP");
    if (HandleCoroutine* host = _handle.get())
        for (const auto& process : _bannerProcesses) host->StopCoroutine(process);
    _bannerProcesses.clear();
    _banner = AdState::Closed;
    for (const auto& unit : _bannerUnits)
        if (unit->Shown()) unit->Hide();
    _onBannerState.Invoke(false);
    _isBannerShown = false;
}

void GameModuleAds::ShowRectangle(int x, int y) { RequestBanner(x, y); }

// This overload serves the rectangle, not the banner. A shown rectangle stays where it is,
// whatever x and y say.
void GameModuleAds::RequestBanner(int x, int y) {
    if (_rectangle == AdState::Disable) return;
    Game::Trace(LogLevel::Info, "#Ads: Request rectangle");
    if (_rectangle != AdState::Shown) StartProcess(RectangleProcess(x, y), &_rectangleProcesses);
}

void GameModuleAds::HideRectangle() {
    Game::Trace(LogLevel::Info, "#Ads: Rectangle process STOP");
    if (HandleCoroutine* host = _handle.get())
        for (const auto& process : _rectangleProcesses) host->StopCoroutine(process);
    _rectangleProcesses.clear();
    _rectangle = AdState::Closed;
    for (const auto& unit : _rectangleUnits)
        if (unit->Shown()) unit->Hide();
}

// The member is emptied before the call, so a new callback stored during it is not wiped, and a
// second report finds nothing to answer. Example: after OnRewardedComplete has answered true, the
// false from OnRewardedClose goes nowhere.
void GameModuleAds::AnswerRewarded(bool success) {
    auto callback = std::exchange(_rewardedCallback, nullptr);
    if (callback) callback(success, 0);
}

void GameModuleAds::OnRewardedComplete() {
    Game::Trace(LogLevel::Info, "#Ads: Rewarded complete");
    AnswerRewarded(true);
}

void GameModuleAds::OnRewardedCanceled() {
    Game::Trace(LogLevel::Info, "#Ads: Rewarded canceled");
    AnswerRewarded(false);
}

void GameModuleAds::OnRewardedClose() {
    // A network that closes without a verdict gave no reward.
    AnswerRewarded(false);
    Game::Trace(LogLevel::Info, "#Ads: Rewarded closed");
    _lastFullscreenClose = platform::Time::realtimeSinceStartup();
    // Only a video being watched for can close; a late report after the deadline changes nothing.
    if (_rewarded == AdState::Shown) _rewarded = AdState::Closed;
}

// Only Shown turns into Closed, so a close that arrives after a no-ads purchase leaves Disable in
// place.
void GameModuleAds::OnInterstitailClose() {
    _lastFullscreenClose = platform::Time::realtimeSinceStartup();
    if (_interstitial == AdState::Shown) _interstitial = AdState::Closed;
}

// Raised here and cleared by either ending; while it is set, FullscreenHeldBack refuses both
// full-screen kinds.
void GameModuleAds::OnPurchaseBegin(std::shared_ptr<Modules::StoreProduct>) { _purchaseInProgress = true; }

void GameModuleAds::OnPurchaseComplete(std::shared_ptr<Modules::StoreProduct>) { _purchaseInProgress = false; }

void GameModuleAds::OnPurchaseFailed(std::shared_ptr<Modules::StoreProduct>, const Modules::StoreFailuerReason&) {
    _purchaseInProgress = false;
}

// A rewarded video is held back only by a purchase in progress or a shown interstitial, never by
// the delay.
bool GameModuleAds::FullscreenHeldBack(AdsBannerType kind) const {
    if (_purchaseInProgress) return true;
    if (kind == AdsBannerType::Rewarded) return _interstitial == AdState::Shown;
    // A video the player asked for comes first; the one just watched is not followed at once.
    if (_rewarded == AdState::Waiting || _rewarded == AdState::Shown || _rewarded == AdState::Closed) return true;
    // With a delay of 30, a close at second 100 holds back a request at 120 (20 < 30) and lets one
    // through at 130 (30 < 30 is false). Without any close so far there is no wait.
    return _lastFullscreenClose && platform::Time::realtimeSinceStartup() - *_lastFullscreenClose < _data->Interstitial.DelayBetweenShows;
}

// running is the list through which a process can be stopped later; null means it is not tracked.
// Finished entries are dropped at each tracked start, so they do not pile up, and a task that
// ended at once is not added.
void GameModuleAds::StartProcess(platform::Task task, std::vector<platform::Coroutine>* running) {
    HandleCoroutine* host = _handle.get();
    if (!host) return;
    platform::Coroutine started = host->StartCoroutine(std::move(task));
    if (!running) return;
    std::erase_if(*running, [](const platform::Coroutine& c) { return !c.isRunning(); });
    if (started.isRunning()) running->push_back(started);
}

// Keeps a single ready process: a running one is stopped before its replacement starts.
void GameModuleAds::StartRewardedReadyProcess() {
    HandleCoroutine* host = _handle.get();
    if (!host) return;
    if (_rewardedReadyProcess.isRunning()) host->StopCoroutine(_rewardedReadyProcess);
    _rewardedReadyProcess = host->StartCoroutine(RewardedReadyProcess());
}

}  // namespace Quorvel::Ads
