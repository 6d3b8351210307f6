/*
 * Keeps the list of enabled canvases and fits the root overlay ones to the screen. Enabling or
 * disabling a canvas edits that list, raises its version and reports a UI tree change, which makes
 * cached draw orders stale. UpdateAll offers every listed canvas to FitToScreen, which itself
 * turns away world-space canvases and those below another enabled canvas.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/app/debug.h"
#include "platform/app/screen.h"
#include "platform/core/live_list.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tree.h"

namespace platform {
namespace {

// The version rises with each edit of the list, so whoever remembers a value can tell whether
// canvas lookups made then still hold.
struct Registry {
    LiveList<Canvas> canvases;  // enabled, in enable order
    std::uint64_t version = 1;
};

Registry& EnabledCanvases() {
    static Registry registry;
    return registry;
}

}  // namespace

std::uint64_t Canvas::registryVersion() { return EnabledCanvases().version; }

void Canvas::ForgetAll() {
    EnabledCanvases().canvases.Clear();
    ++EnabledCanvases().version;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
    // The climb goes on past the first match, so the highest enabled canvas wins. With nothing
    // enabled above, the result is this canvas, even if it is disabled itself.
    Canvas* top = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) top = c;
    return top;
}

float Canvas::scaleFactor() const {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return 1.0f;
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ComputeScaleFactor(glm::vec2(float(Screen::width()), float(Screen::height())));
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

const std::vector<Graphic*>& Canvas::GraphicsInDrawOrder() const {
    // The list is rebuilt at most once per tree version, so anything that changes which graphics
    // are active must raise UiTree's version or this returns the old list.
    if (_drawOrderVersion != UiTree::version()) {
        _drawOrder = gameObject()->GetComponentsInChildren<Graphic>();
        std::erase_if(_drawOrder, [](const Graphic* g) { return !g->isActiveAndEnabled(); });
        _drawOrderVersion = UiTree::version();
    }
    return _drawOrder;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    EnabledCanvases().canvases.ForEach([&](Canvas& c) {
        if (c.isRootCanvas()) roots.push_back(&c);
    });
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay, bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // World space sorts before overlay whatever the sortingOrder: a world canvas of order 5
        // comes before an overlay of order 0, and overlays of order 0 and 2 follow in that order.
        if (ao != bo) return !ao;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationIndex() < b->creationIndex();
    });
    return roots;
}

void Canvas::UpdateAll() {
    EnabledCanvases().canvases.ForEach([](Canvas& c) { c.FitToScreen(); });
}

void Canvas::Awake() {
    if (!rectTransform())
        Debug::LogError("Canvas on '" + gameObject()->name() +
                        "' needs an object made with a RectTransform (GameObject::Create<RectTransform>)");
}

void Canvas::OnEnable() {
    EnabledCanvases().canvases.Add(this);
    // The list and both versions change before FitToScreen, so layout work set off by the fit
    // already finds this canvas registered.
    ++EnabledCanvases().version;
    UiTree::Changed();
    FitToScreen();
}

void Canvas::OnDisable() {
    EnabledCanvases().canvases.Remove(this);
    ++EnabledCanvases().version;
    UiTree::Changed();
}

void Canvas::FitToScreen() {
    // World-space canvases (a bar over each robot) leave before any lookup.
    if (renderMode != RenderMode::ScreenSpaceOverlay) return;
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const float s = scaleFactor();
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Only what differs is written, so an unchanged screen costs no re-layout.
    if (rt->anchorMin() != glm::vec2(0.0f) || rt->anchorMax() != glm::vec2(0.0f)) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot(glm::vec2(0.5f));
    // Size times scale must give the screen in pixels: on a 540x960 screen with s = 0.5 the
    // rectangle is 1080x1920 units, and the local scale brings it back to 540x960.
    if (rt->sizeDelta() != screen / s) rt->SetSizeDelta(screen / s);
    if (rt->localScale() != glm::vec3(s)) rt->SetLocalScale(glm::vec3(s));
    if (rt->rotation() != glm::quat(1, 0, 0, 0)) rt->SetRotation(glm::quat(1, 0, 0, 0));
    // With the pivot in the middle, the position is the screen's centre, (270, 480) for 540x960,
    // which puts the lower left corner at world (0, 0).
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    if (rt->position() != centre) rt->SetPosition(centre);
}

}  // namespace platform
