#include "platform/ui/graphic.h"

#include "platform/app/debug.h"
#include "platform/host/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {
namespace {

std::vector<Graphic*>& Live() {
    static std::vector<Graphic*> graphics;
    static const bool hooked = [] {
        Engine::AddResetHook([] { Live().clear(); });
        return true;
    }();
    (void)hooked;
    return graphics;
}

}  // namespace

const std::vector<Graphic*>& Graphic::all() { return Live(); }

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

void Graphic::OnEnable() { Live().push_back(this); }

void Graphic::OnDisable() { std::erase(Live(), this); }

}  // namespace platform
