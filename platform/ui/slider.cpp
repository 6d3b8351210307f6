/*
 * Keeps a number within two limits and mirrors it in the anchors of the fill and handle
 * rectangles. A new value, limit or whole-number setting goes through Set, which clamps, rounds,
 * redraws and then notifies; a new direction only redraws. Pointer input runs the other way: a
 * screen point becomes a fraction of the track, which SetNormalizedValue turns back into a value.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {
namespace {
bool Horizontal(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft; }
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
}  // namespace

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (_max == _min) return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(std::lerp(_min, _max, std::clamp(v, 0.0f, 1.0f))); }

void Slider::Set(float v, bool notify) {
    // NaN or infinity keeps the current value; std::clamp would let NaN through to the anchors.
    if (!std::isfinite(v)) v = _value;
    float clamped = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) clamped = std::round(clamped);
    const bool changed = clamped != _value;
    // The value is stored and the anchors moved before listeners run, so a listener reading the
    // slider sees the new state.
    _value = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const int axis = Horizontal(_direction) ? 0 : 1;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 min(0.0f), max(1.0f);
        // At n = 0.25 a reversed fill spans 0.75 to 1 along the axis, a normal one 0 to 0.25; the
        // other axis stays fully stretched.
        if (Reversed(_direction))
            min[axis] = 1.0f - n;
        else
            max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 min(0.0f), max(1.0f);
        min[axis] = max[axis] = Reversed(_direction) ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // The track is the fill's (or handle's) parent, so the value follows the visible bar.
    const RectTransform* track = dynamic_cast<const RectTransform*>(transform());
    // The handle's parent is tried only when the fill gives no usable parent; failing both, the
    // slider's own rectangle is the track.
    if (RectTransform* fill = fillRect.get(); fill && dynamic_cast<RectTransform*>(fill->parent()))
        track = static_cast<RectTransform*>(fill->parent());
    else if (RectTransform* handle = handleRect.get(); handle && dynamic_cast<RectTransform*>(handle->parent()))
        track = static_cast<RectTransform*>(handle->parent());
    if (!track) return;
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const Camera* camera = root ? root->eventCamera() : nullptr;
    if (root && root->renderMode == RenderMode::WorldSpace && !camera) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, camera, local)) return;
    const int axis = Horizontal(_direction) ? 0 : 1;
    const Rect r = track->rect();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // The rectangle's start is subtracted because local zero need not be its edge: x = -50, width
    // 200 and local 0 give 0.25. Points beyond the ends are clamped later.
    float n = (local[axis] - (axis == 0 ? r.x : r.y)) / size;
    if (Reversed(_direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace platform
