// The display processes of GameModuleAds: one frame task per request, on the host "Ads", all
// waiting on real time.

#include <optional>
#include <string>

#include "framework/ads/data_ads.h"
#include "framework/ads/game_module_ads.h"
#include "framework/core/game.h"
#include "framework/core/game_events_extention.h"
#include "framework/core/handle_base.h"
#include "platform/core/time.h"

namespace Quorvel::Ads {
namespace {

using AdState = GameModuleAds::AdState;
using Modules::AdsBannerType;
using platform::NextFrame;
using platform::WaitForSecondsRealtime;

constexpr float kPoll = 0.5f;

float Now() { return platform::Time::realtimeSinceStartup(); }

template <class Unit>
std::string UnitName(const Unit& unit) {
    // typeid on a reference to a polymorphic object gives its dynamic type, so the log names the
    // concrete unit rather than the interface.
    return detail::ShortClassName(typeid(unit));
}

/// The first unit in priority order that can be shown now, or null.
template <class List>
auto Search(const List& units) -> typename List::value_type {
    // Order() is not compared here: the first ready entry wins, so the list must already be sorted
    // with lower orders first.
    for (const auto& unit : units)
        if (unit->Ready()) return unit;
    // An empty list ends here too, so a kind without units looks the same to its process as one
    // whose units are still loading.
    return nullptr;
}

/// Writes the not-available line the first time a run meets no ready unit.
struct NotAvailableLine {
    std::string text;
    bool pending = true;
    void Write() {
        if (!pending) return;
        pending = false;
        Game::Trace(LogLevel::Info, text);
    }
};

/// What the banner and rectangle processes share: waits on real time for a ready unit until the
/// request is closed, hides the unit shown before, and shows the new one where `place` puts it.
/// `state` is Shown afterwards only if a unit was shown.
template <class Units, class Place>
platform::Task ShowWhenReady(const char* kind, AdState& state, const Units& units, Place place) {
    const std::string process = std::string("#Ads: ") + kind + " process ";
    Game::Trace(LogLevel::Info, process + "START");
    // Overwrites whatever the last request left, so an old Closed cannot end this run; only a
    // Closed set during the waits below does.
    state = AdState::Waiting;
    NotAvailableLine notAvailable{process + "ADS NOT AVAILABLE, waiting..."};
    typename Units::value_type unit;
    while (!(unit = Search(units))) {
        notAvailable.Write();
        co_await WaitForSecondsRealtime{kPoll};
        // Tested before the next search, so a request closed during the pause never shows a unit
        // that became ready meanwhile.
        if (state == AdState::Closed) co_return;
    }
    // The unit just found may itself be on screen; it is then hidden, placed and shown again.
    for (const auto& shown : units)
        if (shown->Shown()) shown->Hide();
    // Comes after the hiding, so a kind switched off during the wait still loses its earlier unit
    // but gets no new one.
    if (state == AdState::Disable) co_return;
    Game::Trace(LogLevel::Info, process + "SHOW (" + UnitName(*unit) + ")");
    // Must precede Show, which uses the position stored in the unit.
    place(*unit);
    unit->Show();
    state = AdState::Shown;
}

}  // namespace

platform::Task GameModuleAds::BannerProcess(Modules::BannerPosition position) {
    // Must be tested first: ShowWhenReady sets Waiting at once and would wipe out Disable.
    if (_banner == AdState::Disable) co_return;
    _bannerPosition = position;
    co_await ShowWhenReady("Banner", _banner, _bannerUnits, [position](auto& unit) { unit.SetPosition(position); });
    if (_banner != AdState::Shown) co_return;
    _onBannerState.Invoke(true);
    _isBannerShown = true;
    // Without Repeat the state returns to Ready, meaning a new request may come; the banner stays
    // on screen and _isBannerShown stays true.
    if (!_data->Banner.Repeat) {
        _banner = AdState::Ready;
        Game::Trace(LogLevel::Info, "#Ads: Banner process SUCCESS");
        co_return;
    }
    co_await WaitForSecondsRealtime{_data->Banner.RepeatInterval};
    if (_banner == AdState::Closed || _banner == AdState::Disable) co_return;
    _banner = AdState::Ready;
    Game::Trace(LogLevel::Info, "#Ads: Banner process SUCCESS");
    // Each repeat is a fresh run that searches from the top of the list, so a unit of higher
    // priority that has become ready replaces the current one.
    StartProcess(BannerProcess(position), &_bannerProcesses);
}

platform::Task GameModuleAds::RectangleProcess(int x, int y) {
    if (_rectangle == AdState::Disable) co_return;
    // Kept in a member that the lambda reads when it places the unit, so a later request's point
    // wins, whereas the banner uses the position captured by its own run.
    _rectanglePosition = {float(x), float(y)};
    co_await ShowWhenReady("Rectangle", _rectangle, _rectangleUnits,
                           [this](auto& unit) { unit.SetPosition(_rectanglePosition); });
}

platform::Task GameModuleAds::InterstitialProcess(float timeout) {
    Game::Trace(LogLevel::Info, "#Ads: Interstitial process START");
    _interstitial = AdState::Waiting;
    // The extra 0.1 absorbs frame delay in the polls. With timeout 1 the limit is 1.1 s: searches
    // run at about 0, 0.5, 1.0 and 1.5 s, and the last one gives up if it fails.
    const float deadline = Now() + timeout + 0.1f;
    NotAvailableLine notAvailable{"#Ads: Interstitial process ADS NOT AVAILABLE, waiting..."};
    std::shared_ptr<Networks::IAdUnit> unit;
    // While full-screen ads are held back, ready units count as missing, and the deadline keeps
    // running.
    while (!(unit = FullscreenHeldBack(AdsBannerType::Interstitial) ? nullptr : Search(_interstitialUnits))) {
        notAvailable.Write();
        if (Now() > deadline) {
            // Only Waiting is reset, so a Disable set during the wait survives.
            if (_interstitial == AdState::Waiting) _interstitial = AdState::Ready;
            Game::Trace(LogLevel::Info, "#Ads: Interstitial process BREAK");
            co_return;
        }
        co_await WaitForSecondsRealtime{kPoll};
    }
    if (_interstitial == AdState::Disable) co_return;
    Game::Trace(LogLevel::Info, "#Ads: Interstitial process SHOW (" + UnitName(*unit) + ")");
    unit->Show();
    // Set after Show, which relies on networks never reporting the close from inside that call;
    // such a report would be overwritten here.
    _interstitial = AdState::Shown;
    SendEvent(_onShow, AdsBannerType::Interstitial);
    const float closeBy = Now() + kCloseDeadline;
    while (_interstitial == AdState::Shown && Now() <= closeBy) co_await NextFrame{};
    if (_interstitial == AdState::Shown) {
        // The game pauses behind an interstitial until it closes: never leave it waiting.
        Game::Trace(LogLevel::Warning, "#Ads: Interstitial process NO ANSWER, counted as closed");
        _interstitial = AdState::Closed;
        _lastFullscreenClose = Now();
    }
    SendEvent(_onClose, AdsBannerType::Interstitial);
    // The member is emptied before the call, so a callback that requests another interstitial can
    // store a new one without it being cleared afterwards.
    if (auto closed = std::exchange(_interstitialCallback, nullptr)) closed();
    Game::Trace(LogLevel::Info, "#Ads: Interstitial process WAIT DELAY");
    // The state is not Ready during this delay, which makes InterstitialRepeatProcess hold its
    // next request.
    co_await WaitForSecondsRealtime{_data->Interstitial.DelayBetweenShows};
    // A no-ads purchase during the pause switched interstitials off for good.
    if (_interstitial == AdState::Disable) co_return;
    _interstitial = AdState::Ready;
    Game::Trace(LogLevel::Info, "#Ads: Interstitial process SUCCESS");
}

platform::Task GameModuleAds::InterstitialRepeatProcess() {
    Game::Trace(LogLevel::Info, "#Ads: Start interstitial REPEAT process");
    co_await WaitForSecondsRealtime{_data->Interstitial.StartDelay};
    while (true) {
        if (_interstitial != AdState::Ready) {
            co_await WaitForSecondsRealtime{1.0f};
            continue;
        }
        Game::Trace(LogLevel::Info, "#Ads: REPEAT interstitial request");
        RequestInterstitial(1.0f, nullptr);
        co_await WaitForSecondsRealtime{_data->Interstitial.RepeatInterval};
        // Tested only after a request and its interval, so one interstitial is requested even with
        // Repeat off.
        if (!_data->Interstitial.Repeat) co_return;
    }
}

platform::Task GameModuleAds::RewardedProcess(float timeout) {
    Game::Trace(LogLevel::Info, "#Ads: Rewarded process START");
    _rewarded = AdState::Waiting;
    const float deadline = Now() + timeout + 0.1f;
    NotAvailableLine notAvailable{"#Ads: Rewarded process ADS NOT AVAILABLE, waiting..."};
    std::shared_ptr<Networks::IAdUnit> unit;
    while (!(unit = FullscreenHeldBack(AdsBannerType::Rewarded) ? nullptr : Search(_rewardedUnits))) {
        notAvailable.Write();
        co_await WaitForSecondsRealtime{kPoll};
        // Tested after the pause and before the next search, unlike the interstitial loop: with
        // timeout 0 there is one search, then the break at about 0.5 s.
        if (Now() > deadline) {
            if (_rewarded == AdState::Waiting) _rewarded = AdState::Ready;
            Game::Trace(LogLevel::Info, "#Ads: Rewarded process BREAK");
            AnswerRewarded(false);
            co_return;
        }
    }
    Game::Trace(LogLevel::Info, "#Ads: Rewarded process SHOW (" + UnitName(*unit) + ")");
    _rewarded = AdState::Shown;
    unit->Show();
    SendEvent(_onShow, AdsBannerType::Rewarded);
    const float closeBy = Now() + kCloseDeadline;
    while (_rewarded == AdState::Shown && Now() <= closeBy) co_await NextFrame{};
    if (_rewarded == AdState::Shown) {
        Game::Trace(LogLevel::Warning, "#Ads: Rewarded process NO ANSWER, counted as not watched");
        // The caller still gets an answer when the network stays silent, and it counts as no
        // reward.
        AnswerRewarded(false);
        _lastFullscreenClose = Now();
    }
    if (_rewarded == AdState::Disable) co_return;
    _rewarded = AdState::Ready;
    Game::Trace(LogLevel::Info, "#Ads: Rewarded process SUCCESS");
    SendEvent(_onClose, AdsBannerType::Rewarded);
    StartRewardedReadyProcess();
}

platform::Task GameModuleAds::RewardedReadyProcess() {
    _onRewardedState.FireUnique(false);
    while (!Search(_rewardedUnits)) co_await WaitForSecondsRealtime{kPoll};
    // Reached once any unit is ready; FullscreenHeldBack is not consulted, and the wait has no
    // deadline.
    SendEvent(_onRewardedState, true);
}

}  // namespace Quorvel::Ads
