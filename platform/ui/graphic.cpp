#include "platform/ui/graphic.h"

#include "platform/app/debug.h"
#include "platform/core/live_list.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {
namespace {

LiveList<Graphic>& EnabledGraphics() {
    static LiveList<Graphic> graphics;
    return graphics;
}

}  // namespace

std::vector<Graphic*> Graphic::all() { return EnabledGraphics().Snapshot(); }
void Graphic::ForgetAll() { EnabledGraphics().Clear(); }

RectTransform* Graphic::rectTransform() const { return _rectTransform; }

Canvas* Graphic::canvas() const {
    const auto h = RectTransform::hierarchyVersion(), r = Canvas::registryVersion();
    if (h != _canvasHierarchy || r != _canvasRegistry) {
        _canvas = nullptr;
        for (const Transform* t = transform(); t; t = t->parent())
            for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
                if (c->isActiveAndEnabled()) _canvas = c;
        _canvasHierarchy = h;
        _canvasRegistry = r;
    }
    return _canvas;
}

glm::vec4 Graphic::drawColor() const {
    glm::vec4 c = color * tintColor;
    c.a *= canvasAlpha * CanvasGroup::EffectiveAlpha(*gameObject());
    return c;
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Ray* eventRay, float* distance) const {
    return _rectTransform && RectTransformUtility::RectangleContainsRay(*_rectTransform, screenPoint, eventRay, distance);
}

void Graphic::Awake() {
    _rectTransform = dynamic_cast<RectTransform*>(transform());
    if (!_rectTransform)
        Debug::LogError("UI element on '" + gameObject()->name() +
                        "' needs an object made with a RectTransform (GameObject::Create<RectTransform>)");
}

void Graphic::OnEnable() { EnabledGraphics().Add(this); }

void Graphic::OnDisable() { EnabledGraphics().Remove(this); }

}  // namespace platform
