/*
 * Plays ads without a provider by drawing panels and buttons through a GUI host object. Init
 * creates the host and the units, and a unit's callbacks lead to tasks on that host. A full-screen
 * task installs a draw function and waits until a button in it changes _state, then reports to
 * _events and makes its unit ready again. Both full-screen kinds share _state, banners use
 * _stateBanner, and all of them share the host's one draw callback. Init must come first, because
 * the show methods do nothing without a host.
 */
#include "framework/ads/networks/ads_network_dummy.h"

#include <cmath>

#include "framework/ads/networks/dummy_ad_unit.h"
#include "framework/ads/networks/dummy_banner_ad_unit.h"
#include "framework/ads/networks/dummy_rectangle_ad_unit.h"
#include "framework/core/game.h"
#include "framework/core/handle_gui.h"
#include "framework/ui/i_game_ui.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/app/screen.h"
#include "platform/render/texture2d.h"
#include "platform/scene/game_object.h"

namespace Quorvel::Ads::Networks {
namespace {

using platform::NextFrame;
using platform::WaitForSecondsRealtime;

WaitForSecondsRealtime RandomWait(float from, float to) { return {platform::Random::Range(from, to)}; }

// Builds a vertical gradient with one colour per row, from 38/255 at row 0 to 58/255 at row 255;
// row 128 is about 48/255.
std::shared_ptr<platform::Texture2D> PanelImage() {
    auto image = std::make_shared<platform::Texture2D>(256, 256);
    const glm::vec4 dark(38 / 255.0f, 38 / 255.0f, 38 / 255.0f, 1), light(58 / 255.0f, 58 / 255.0f, 58 / 255.0f, 1);
    for (int y = 0; y < 256; ++y) {
        const glm::vec4 row = dark + (light - dark) * (float(y) / 255.0f);
        for (int x = 0; x < 256; ++x) image->SetPixel(x, y, row);
    }
    image->Apply();
    return image;
}

platform::GuiStyle CentredStyle(int fontSize, bool bold) {
    platform::GuiStyle style;
    style.fontSize = fontSize;
    style.bold = bold;
    style.alignment = platform::TextAnchor::MiddleCenter;
    style.textColor = glm::vec4(1.0f);
    return style;
}

}  // namespace

AdsNetworkDummy::AdsNetworkDummy() {
    setName("AdsNetworkDummy");
    _rectFullscreen = {0, 0, float(platform::Screen::width()), float(platform::Screen::height())};
    for (std::size_t i = 0; i < kBanners.size(); ++i) _banners[i] = kBanners[i];
}

AdsNetworkDummy::~AdsNetworkDummy() { Dispose(); }

// The handle is cleared before the host is torn down, so a second call, such as the destructor's
// after an explicit Dispose, returns early.
void AdsNetworkDummy::Dispose() {
    HandleGui* host = _handle.get();
    _handle = {};
    if (!host) return;
    // The tasks and the draw callback point at this network; they go first.
    host->StopAllCoroutines();
    host->SetCallback(nullptr);
    platform::Destroy(host->gameObject());
}

// An existing host is kept on a repeated call, while the image and units are made anew. The unit
// callbacks capture this network, so it must outlive any use of the units it hands out.
void AdsNetworkDummy::Init(IAdNetworkEvents* events, bool hasConsent, AdsType types) {
    _stateBanner = DummyAdState::Ready;
    AdsNetwork::Init(events, hasConsent, types);
    platform::Debug::Log("=== DummyAdsNetwork Inited ===");
    if (!_handle) _handle = platform::Ref<HandleGui>(HandleGui::CreateGlobal("AdsNetworkDummy"));
    _image = PanelImage();
    _interstitialUnits = {std::make_shared<DummyAdUnit>([this] { ShowInterstitial(); })};
    _rewardedUnits = {std::make_shared<DummyAdUnit>([this] { ShowRewarded(); })};
    _bannerUnits = {std::make_shared<DummyBannerAdUnit>([this](Modules::BannerPosition p) { ShowBanner(p); },
                                                        [this] { HideBanner(); })};
    _rectangleUnits = {std::make_shared<DummyRectangleAdUnit>([this](glm::vec2 p) { ShowRectangle(p); },
                                                              [this] { HideRectangle(); })};
}

// Appends, so units already in the list keep their higher priority. Nothing is added before Init
// has filled the network's own list.
void AdsNetworkDummy::GetUnits(BannerUnits& units) { units.insert(units.end(), _bannerUnits.begin(), _bannerUnits.end()); }

void AdsNetworkDummy::GetUnits(InterstitialUnits& units) {
    units.insert(units.end(), _interstitialUnits.begin(), _interstitialUnits.end());
}

void AdsNetworkDummy::GetUnits(RewardedUnits& units) { units.insert(units.end(), _rewardedUnits.begin(), _rewardedUnits.end()); }

void AdsNetworkDummy::ShowInterstitial() {
    if (HandleGui* host = _handle.get()) host->StartCoroutine(InterstitialTask());
}

// A rewarded task still running is stopped first, so two tasks never wait on the same _state and
// unit.
void AdsNetworkDummy::ShowRewarded() {
    HandleGui* host = _handle.get();
    if (!host) return;
    if (_rewardedTask.isRunning()) host->StopCoroutine(_rewardedTask);
    _rewardedTask = host->StartCoroutine(RewardedTask());
}

// BannerTask takes no argument and reads the position only after its waits, so it uses the latest
// one stored.
void AdsNetworkDummy::ShowBanner(Modules::BannerPosition position) {
    _bannerPosition = position;
    if (HandleGui* host = _handle.get()) host->StartCoroutine(BannerTask());
}

// Only sets a flag; the running BannerTask sees it, removes the drawing and reports the banner
// hidden.
void AdsNetworkDummy::HideBanner() { _stateBanner = DummyAdState::Canceled; }

void AdsNetworkDummy::ShowRectangle(glm::vec2 position) {
    // Drawn as a banner at the banner's edge; the module never asks, as no rectangle unit is offered.
    _rectanglePosition = position;
    if (HandleGui* host = _handle.get()) host->StartCoroutine(BannerTask());
}

void AdsNetworkDummy::HideRectangle() { _stateBanner = DummyAdState::Canceled; }

platform::Task AdsNetworkDummy::InterstitialTask() {
    co_await RandomWait(0.25f, 0.5f);
    platform::Debug::Log("=== SHOWN INTERSTITIAL ===");
    // Makes the next draw call Layout again, so the panel fits the current screen size.
    _inited = false;
    DummyAdUnit& unit = *_interstitialUnits.front();
    unit.SetReady(false);
    unit.SetShown(true);
    SetDraw(&AdsNetworkDummy::DrawInterstitial);
    _state = DummyAdState::Shown;
    // The full-screen panel has taken over the draw callback; Waiting tells BannerTask to restore
    // its banner once _state is Ready again.
    if (_stateBanner == DummyAdState::Shown) _stateBanner = DummyAdState::Waiting;
    BlockUI(true);
    while (_state == DummyAdState::Shown) co_await NextFrame{};
    co_await RandomWait(0.25f, 0.33f);
    ClearDraw();
    BlockUI(false);
    // The close is reported after the panel is gone and the UI is unblocked, but before the unit
    // is ready, so a search made right away does not find it yet.
    if (_events) _events->OnInterstitailClose();
    co_await RandomWait(0.25f, 0.33f);
    unit.SetReady(true);
    unit.SetShown(false);
    _state = DummyAdState::Ready;
}

platform::Task AdsNetworkDummy::RewardedTask() {
    co_await RandomWait(0.25f, 0.5f);
    platform::Debug::Log("=== SHOWN REWARDED ===");
    _inited = false;
    DummyAdUnit& unit = *_rewardedUnits.front();
    unit.SetReady(false);
    unit.SetShown(true);
    _state = DummyAdState::Shown;
    SetDraw(&AdsNetworkDummy::DrawRewarded);
    if (_stateBanner == DummyAdState::Shown) _stateBanner = DummyAdState::Waiting;
    BlockUI(true);
    while (_state == DummyAdState::Shown) co_await NextFrame{};
    // The result goes out as soon as a button is pressed, and OnRewardedClose follows only after
    // the panel is gone, so the module learns the outcome before the close.
    if (_events) {
        if (_state == DummyAdState::Awarded) _events->OnRewardedComplete();
        else if (_state == DummyAdState::Canceled) _events->OnRewardedCanceled();
    }
    co_await RandomWait(0.25f, 0.33f);
    ClearDraw();
    BlockUI(false);
    if (_events) _events->OnRewardedClose();
    co_await RandomWait(0.25f, 1.0f);
    unit.SetReady(true);
    unit.SetShown(false);
    _state = DummyAdState::Ready;
}

platform::Task AdsNetworkDummy::BannerTask() {
    // A banner already on screen is told to go; this one waits until it has.
    if (_stateBanner != DummyAdState::Ready) _stateBanner = DummyAdState::Canceled;
    while (_stateBanner != DummyAdState::Ready) co_await NextFrame{};
    co_await RandomWait(0.1f, 0.3f);
    platform::Debug::Log("=== SHOWN BANNER ===");
    DummyBannerAdUnit& unit = *_bannerUnits.front();
    unit.SetShown(true);
    unit.SetReady(false);
    _stateBanner = DummyAdState::Shown;
    if (_events) _events->OnBannerShown();

    const int w = platform::Screen::width(), h = platform::Screen::height();
    // The banner spans the full width, and y grows downwards: with a bannerSize of 0.1 on a screen
    // 1000 high, it is 100 high and a bottom banner starts at 900.
    const float height = bannerSize * float(h);
    const float y = _bannerPosition == Modules::BannerPosition::Bottom ? float(h) - height : 0.0f;
    _rectBanner = {0, y, float(w), height};
    // Multiplying before the integer division matters: a height of 1080 gives font size 25, while
    // 1080 / 2048 alone would be 0.
    _bannerText = {CentredStyle(48 * h / 2048, false), _rectBanner};
    _bannerContent = _banners[std::size_t(platform::Random::Range(0, int(_banners.size())))];
    SetDraw(&AdsNetworkDummy::DrawBanner);

    // Keeps the task alive while the banner is up. It leaves one frame after seeing Canceled, and
    // redraws a banner that gave way to a full-screen ad when that ad has ended.
    while (true) {
        if (_stateBanner == DummyAdState::Canceled) {
            co_await NextFrame{};
            break;
        }
        if (_state == DummyAdState::Ready && _stateBanner == DummyAdState::Waiting) {
            _stateBanner = DummyAdState::Shown;
            SetDraw(&AdsNetworkDummy::DrawBanner);
        }
        co_await NextFrame{};
    }
    unit.SetShown(false);
    unit.SetReady(true);
    // Only the banner's own drawing goes: a full-screen ad drawn now stays on screen.
    if (_drawing == &AdsNetworkDummy::DrawBanner) ClearDraw();
    if (_events) _events->OnBannerHidden();
    // Set last, as it releases a newer BannerTask waiting for its turn; the old banner is thus
    // reported hidden before the next is shown.
    _stateBanner = DummyAdState::Ready;
}

// Scales fonts and buttons to a reference height of 2048. At a height of 1024, s is 0.5: the
// button font is 35, and a button 465 wide starts 232.5 left of the middle, so it is centred. The
// title's rectangle is not scaled.
void AdsNetworkDummy::Layout() {
    _inited = true;
    const float w = float(platform::Screen::width()), h = float(platform::Screen::height());
    const float s = h / 2048.0f;
    _rectFullscreen = {0, 0, w, h};
    _title = {CentredStyle(int(std::floor(s * 100)), true), {w * 0.5f - 100, 50, 200, 100}};
    platform::GuiStyle button = platform::Gui::buttonStyle();
    button.fontSize = int(std::floor(s * 70));
    button.bold = true;
    button.alignment = platform::TextAnchor::MiddleCenter;
    const float x = w * 0.5f - s * 950 * 0.5f + 5, width = s * 950 - 10, height = s * 200;
    _buttonAward = {button, {x, h * 0.5f + h * 0.05f, width, height}};
    _buttonCanceled = {button, {x, _buttonAward.rect.y + _buttonAward.rect.height + s * 30, width, height}};
}

void AdsNetworkDummy::DrawInterstitial() {
    if (!_inited) Layout();
    platform::Gui::DrawTexture(_rectFullscreen, _image.get());
    platform::Gui::Label(_title.rect, "Interstitial", _title.style);
    // Once the state has left Shown the button is no longer drawn, so the panel takes no second
    // click while it waits to be cleared.
    if (_state == DummyAdState::Shown && platform::Gui::Button(_buttonCanceled.rect, "Close", _buttonCanceled.style))
        _state = DummyAdState::Canceled;
}

void AdsNetworkDummy::DrawRewarded() {
    if (!_inited) Layout();
    platform::Gui::DrawTexture(_rectFullscreen, _image.get());
    platform::Gui::Label(_title.rect, "Rewarded Video", _title.style);
    if (_state != DummyAdState::Shown) return;
    if (platform::Gui::Button(_buttonAward.rect, "Get Award", _buttonAward.style)) _state = DummyAdState::Awarded;
    else if (platform::Gui::Button(_buttonCanceled.rect, "Cancel", _buttonCanceled.style)) _state = DummyAdState::Canceled;
}

// Uses the rectangle, style and text that BannerTask prepares before it installs this function;
// Layout does not set them.
void AdsNetworkDummy::DrawBanner() {
    platform::Gui::DrawTexture(_rectBanner, _image.get());
    platform::Gui::Label(_bannerText.rect, _bannerContent, _bannerText.style);
}

// Replaces whatever was being drawn. _drawing remembers the function, so BannerTask can tell
// whether the drawing on screen is its own before clearing it.
void AdsNetworkDummy::SetDraw(void (AdsNetworkDummy::*draw)()) {
    _drawing = draw;
    if (HandleGui* host = _handle.get()) host->SetCallback([this, draw] { (this->*draw)(); });
}

void AdsNetworkDummy::ClearDraw() {
    _drawing = nullptr;
    if (HandleGui* host = _handle.get()) host->SetCallback(nullptr);
}

void AdsNetworkDummy::BlockUI(bool blocked) {
    // The panel is drawn over the game's screens; their buttons must not take its clicks.
    if (auto ui = Game::UI()) ui->SetIsBlocked(blocked);
}

}  // namespace Quorvel::Ads::Networks
