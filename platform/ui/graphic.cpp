/*
 * Answers which canvas a graphic belongs to, what colour it draws and whether a screen point hits
 * it, and keeps the list of enabled graphics. Enabling or disabling a graphic edits that list and
 * reports a UI tree change. The canvas and canvas group lookups walk up the parents only when the
 * version they were built at no longer matches; otherwise they reuse the last walk's result.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/app/debug.h"
#include "platform/core/live_list.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/ui_tree.h"

namespace platform {
namespace {

LiveList<Graphic>& EnabledGraphics() {
    static LiveList<Graphic> graphics;
    return graphics;
}

}  // namespace

std::vector<Graphic*> Graphic::all() { return EnabledGraphics().Snapshot(); }
void Graphic::AllInto(std::vector<Graphic*>& out) { EnabledGraphics().SnapshotInto(out); }
void Graphic::ForgetAll() { EnabledGraphics().Clear(); }

RectTransform* Graphic::rectTransform() const { return _rectTransform; }

Canvas* Graphic::canvas() const {
    const auto h = RectTransform::hierarchyVersion(), r = Canvas::registryVersion();
    if (h != _canvasHierarchy || r != _canvasRegistry) {
        // Cleared first, so a graphic moved out from under every canvas gets null instead of its
        // former one.
        _canvas = nullptr;
        for (const Transform* t = transform(); t; t = t->parent())
            t->gameObject()->ForEachComponent<Canvas>([&](Canvas& c) {
                // The walk goes on to the top and later finds overwrite earlier ones, so with
                // enabled canvases on both parent and grandparent the grandparent's is kept.
                if (c.isActiveAndEnabled()) _canvas = &c;
            });
        _canvasHierarchy = h;
        _canvasRegistry = r;
    }
    return _canvas;
}

glm::vec4 Graphic::drawColor() const {
    glm::vec4 c = color * tintColor;
    c.a *= canvasAlpha * GroupAlpha();
    return c;
}

// As CanvasGroup::EffectiveAlpha, over the cached groups: the alphas and ignoreParentGroups may
// change every frame, which groups sit above only when the tree does.
float Graphic::GroupAlpha() const {
    if (_groupsVersion != UiTree::version()) {
        _groups.clear();
        int level = 0;
        for (const Transform* t = transform(); t; t = t->parent(), ++level)
            for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
                if (g->isActiveAndEnabled()) _groups.push_back({g, level});
        _groupsVersion = UiTree::version();
    }
    float a = 1.0f;
    bool stop = false;
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        // ignoreParentGroups cuts off only higher levels; groups on the same object still count.
        // With alpha 0.5 and the flag at level 0 and alpha 0.2 at level 2, the result is 0.5, not
        // 0.1.
        if (stop && _groups[i].level != _groups[i - 1].level) break;
        a *= std::clamp(_groups[i].group->alpha, 0.0f, 1.0f);
        stop = stop || _groups[i].group->ignoreParentGroups;
    }
    return a;
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Ray* eventRay, float* distance) const {
    return _rectTransform && RectTransformUtility::RectangleContainsRay(*_rectTransform, screenPoint, eventRay, distance);
}

void Graphic::Awake() {
    // Looked up once and kept; when the cast fails the pointer stays null and Raycast reports no
    // hit.
    _rectTransform = dynamic_cast<RectTransform*>(transform());
    if (!_rectTransform)
        Debug::LogError("UI element on '" + gameObject()->name() +
                        "' needs an object made with a RectTransform (GameObject::Create<RectTransform>)");
}

void Graphic::OnEnable() {
    EnabledGraphics().Add(this);
    UiTree::Changed();
}

void Graphic::OnDisable() {
    EnabledGraphics().Remove(this);
    UiTree::Changed();
}

}  // namespace platform
