/*
 * Feeds unscaled frame time to the ad service and paints the current video from the service's
 * state, keeping no playback state of its own. Sizes derive from one unit that fits a 9 by 16 grid
 * into the window. A separate invisible canvas blocks the pointer; the service raises it through
 * SetShield when a show starts and lowers it when the show ends. The skip button calls back into
 * the service, which then ends the video.
 */
#include "platform/sdk/desktop_video_ads_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/app/screen.h"
#include "platform/core/time.h"
#include "platform/render/gui.h"
#include "platform/render/texture2d.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/desktop_video_ads.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform::sdk {
namespace {

// A soft vertical gradient: the "video" frame behind the moving tiles.
std::shared_ptr<Texture2D> Backdrop() {
    auto t = std::make_shared<Texture2D>(4, 64);
    for (int y = 0; y < 64; ++y) {
        // Runs from exactly 0 at y = 0 to 1 at y = 63, so red goes from 0.08 to 0.18.
        const float k = float(y) / 63.0f;
        const glm::vec4 c{0.08f + 0.10f * k, 0.10f + 0.14f * k, 0.22f + 0.22f * k, 1.0f};
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
    }
    t->Apply();
    return t;
}

}  // namespace

void DesktopVideoAdsView::Update() {
    if (service != nullptr) service->Tick(Time::unscaledDeltaTime());
}

void DesktopVideoAdsView::OnDestroy() {
    // The shield is its own object kept across scene loads, not a child of the view, so it has to
    // be destroyed here.
    if (GameObject* shield = _shield.get()) Destroy(shield);
}

void DesktopVideoAdsView::SetShield(bool up) {
    // Built on the first raise and then reused; lowering a shield that was never built does
    // nothing.
    if (!_shield && up) {
        GameObject* go = GameObject::Create<RectTransform>("[VideoAdsShield]");
        DontDestroyOnLoad(go);
        auto* canvas = go->AddComponent<Canvas>();
        // The highest possible order, so no canvas of the game can sort above the cover.
        canvas->sortingOrder = std::numeric_limits<int>::max();
        GameObject* cover = GameObject::Create<RectTransform>("Cover");
        auto* rt = static_cast<RectTransform*>(&cover->transform());
        rt->SetParent(&go->transform(), false);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        // Invisible: the overlay is drawn by the GUI pass; this only takes the pointer.
        cover->AddComponent<Image>()->color = glm::vec4(0.0f);
        _shield = Ref<GameObject>(go);
    }
    if (GameObject* shield = _shield.get()) shield->SetActive(up);
}

void DesktopVideoAdsView::OnGUI() {
    if (service == nullptr || !service->playing()) return;
    const DesktopVideoAds::Playing& video = *service->playing();
    if (!_back) _back = Backdrop();
    if (!_tile) _tile = Texture2D::Solid({1.0f, 0.78f, 0.3f, 0.9f});
    if (!_bar) _bar = Texture2D::Solid({1, 1, 1, 0.18f});
    if (!_barFill) _barFill = Texture2D::Solid({1.0f, 0.78f, 0.3f, 1});

    const float w = float(Screen::width()), h = float(Screen::height());
    // The smaller ratio wins so the layout fits both ways: 1920 by 1080 gives min(213.3, 67.5) =
    // 67.5.
    const float unit = std::min(w / 9.0f, h / 16.0f);
    const float t = video.elapsed;
    Gui::DrawTexture({0, 0, w, h}, _back.get());
    // Tiles bobbing along a wave: enough motion to read as "playing".
    for (int i = 0; i < 7; ++i) {
        const float phase = t * 2.2f + float(i) * 0.9f;
        const float size = unit * (0.5f + 0.25f * std::sin(phase * 0.7f));
        // Centres are 0.12 of the width apart, from 0.12 for the first tile to 0.84 for the
        // seventh.
        const float x = w * (0.12f + 0.12f * float(i)) - size / 2;
        const float y = h * 0.42f + std::sin(phase) * unit * 1.2f - size / 2;
        Gui::DrawTexture({x, y, size, size}, _tile.get());
    }

    GuiStyle title;
    title.fontSize = int(unit * 0.5f);
    title.bold = true;
    title.alignment = TextAnchor::MiddleCenter;
    GuiStyle small = title;
    small.bold = false;
    small.fontSize = int(unit * 0.28f);
    small.textColor = {0.85f, 0.88f, 0.95f, 1};
    Gui::Label({0, h * 0.16f, w, unit}, "Video ad", title);
    Gui::Label({0, h * 0.16f + unit, w, unit * 0.6f}, "placement: " + video.placementId, small);

    const float remaining = std::max(0.0f, service->videoSeconds - t);
    const float barY = h - 1.6f * unit;
    Gui::DrawTexture({unit * 0.5f, barY, w - unit, unit * 0.12f}, _bar.get());
    Gui::DrawTexture({unit * 0.5f, barY, (w - unit) * std::min(1.0f, t / service->videoSeconds), unit * 0.12f},
                     _barFill.get());
    GuiStyle counter = small;
    counter.alignment = TextAnchor::MiddleLeft;
    // Rounded up, so with 7.2 seconds left it reads 8, and it reaches 0 only when the time is used
    // up.
    Gui::Label({unit * 0.3f, unit * 0.2f, 3 * unit, unit * 0.6f}, "Ends in " + std::to_string(int(std::ceil(remaining))), counter);

    GuiStyle button = Gui::buttonStyle();
    button.fontSize = int(unit * 0.32f);
    button.alignment = TextAnchor::MiddleCenter;
    const Rect skip{w - 2.6f * unit, unit * 0.2f, 2.3f * unit, 0.7f * unit};
    if (t >= service->skippableAfter) {
        // Skip resets the optional that video refers to, so nothing after this may read video.
        if (Gui::Button(skip, "Skip", button)) service->Skip();
    } else {
        Gui::Label(skip, "Skip in " + std::to_string(int(std::ceil(service->skippableAfter - t))), counter);
    }
}

}  // namespace platform::sdk
