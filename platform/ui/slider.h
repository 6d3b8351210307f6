#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (its anchors follow the
// value) and an optional handle; pressing or dragging on it sets the value from the pointer
// while interactable.

#include "platform/core/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    /// Stretched from the start edge of its parent to the value (health bars, volume).
    Ref<RectTransform> fillRect;
    /// Anchored at the value along the slider.
    Ref<RectTransform> handleRect;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    /// The value is clamped (and rounded) again; onValueChanged is called if that changes it.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d);

    float value() const { return _value; }
    /// Clamped between the limits (whichever is smaller counts as the minimum) and rounded for
    /// whole numbers; onValueChanged is called when the stored value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0 at the minimum, 1 at the maximum; 0 when the limits are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
};

}  // namespace platform
