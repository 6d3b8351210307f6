#pragma once
// The transform of a UI element: a rectangle placed inside its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself), a position of the pivot relative to
// the anchors and a size relative to the anchors' spread. Layout is kept current eagerly: a
// change here re-lays out the children at once, so positions read right away are right.
//
// Make one with GameObject::Create<RectTransform>(name). Under a plain Transform (a world-space
// canvas root) the rectangle is sizeDelta and anchoredPosition is the local position.
// SetParent(p, false) keeps the anchored position; SetParent(p, true) keeps the world place.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/rect.h"
#include "platform/scene/transform.h"

namespace platform {

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    /// The point the element turns and scales about, in fractions of its own rectangle.
    glm::vec2 pivot() const { return _pivot; }
    void SetPivot(glm::vec2 v);
    /// The pivot's position relative to the anchors' reference point, in the parent's units.
    /// Moving the transform by other means (SetPosition) moves this with it.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    /// Size minus the anchors' spread of the parent's size.
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 v);
    /// The lower-left corner's offset from the lower-left anchor.
    glm::vec2 offsetMin() const;
    void SetOffsetMin(glm::vec2 v);
    /// The upper-right corner's offset from the upper-right anchor.
    glm::vec2 offsetMax() const;
    void SetOffsetMax(glm::vec2 v);

    /// The rectangle in local space: x, y are the lower-left corner relative to the pivot.
    Rect rect() const { return _rect; }
    /// World positions of the corners: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> worldCorners() const;
    void GetWorldCorners(std::array<glm::vec3, 4>& corners) const { corners = worldCorners(); }

    /// Bumped whenever any RectTransform joins, leaves or moves in a hierarchy; caches of
    /// "which canvas is this under" compare against it.
    static std::uint64_t hierarchyVersion();

protected:
    void OnHierarchyChanged() override;

private:
    void Relayout();

    glm::vec2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f}, _sizeDelta{100.0f, 100.0f};
    Rect _rect{-50, -50, 100, 100};
    glm::vec2 _reference{0.0f};  // the anchors' reference point in the parent's local space
    const Transform* _layoutParent = nullptr;
    glm::vec3 _writtenLocal{0.0f};  // the local position after the last layout, to tell how a reparent went
};

}  // namespace platform
