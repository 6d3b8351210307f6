/*
 * Works out each element's rectangle and the place of its pivot from the parent's rectangle. The
 * layout setters store their value and call Relayout, which rebuilds _rect, moves the local
 * position along with the anchors and then recurses into the children. The anchored position is
 * not stored: it is the local position minus _reference, so those two have to change together.
 */
#include "platform/ui/rect_transform.h"

#include <glm/common.hpp>

#include "platform/ui/ui_tree.h"

namespace platform {
namespace {
std::uint64_t g_hierarchyVersion = 1;
}

std::uint64_t RectTransform::hierarchyVersion() { return g_hierarchyVersion; }

void RectTransform::SetAnchorMin(glm::vec2 v) {
    _anchorMin = v;
    Relayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    _anchorMax = v;
    Relayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Relayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
    _pivot = v;
    Relayout();
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(localPosition()) - _reference; }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    const glm::vec3 local = localPosition();
    SetLocalPosition(glm::vec3(_reference + p, local.z));
    // Marks this position as the layout's own, so that Relayout can tell a reparent that left it
    // alone from one that rewrote it.
    _writtenLocal = localPosition();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    _sizeDelta = v;
    Relayout();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // The upper-right corner stays put: the size gives up the offset and the pivot takes its
    // share. With pivot 0.5, size 100 and position 0, going from -50 to -30 gives size 80 and
    // position 10, so offsetMax is still 50. The offset must be read before _sizeDelta changes.
    const glm::vec2 offset = v - offsetMin();
    _sizeDelta -= offset;
    const glm::vec2 position = anchoredPosition() + offset * (glm::vec2(1.0f) - _pivot);
    Relayout();
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - offsetMax();
    _sizeDelta += offset;
    const glm::vec2 position = anchoredPosition() + offset * _pivot;
    Relayout();
    SetAnchoredPosition(position);
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    const glm::mat4& m = localToWorldMatrix();
    const Rect r = _rect;
    return {glm::vec3(m * glm::vec4(r.xMin(), r.yMin(), 0, 1)), glm::vec3(m * glm::vec4(r.xMin(), r.yMax(), 0, 1)),
            glm::vec3(m * glm::vec4(r.xMax(), r.yMax(), 0, 1)), glm::vec3(m * glm::vec4(r.xMax(), r.yMin(), 0, 1))};
}

void RectTransform::OnHierarchyChanged() {
    // Counted even when the direct parent is the same, because a move further up can put this
    // element under another canvas.
    ++g_hierarchyVersion;
    UiTree::Changed();
    // Descendants of the moved transform hear this too; their own parent did not change.
    if (_layoutParent != parent()) Relayout();
}

void RectTransform::Relayout() {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    glm::vec2 size = _sizeDelta;
    glm::vec2 reference(0.0f);
    if (parentRect) {
        const Rect pr = parentRect->_rect;
        // Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give 380; equal anchors add
        // nothing.
        size += pr.size() * (_anchorMax - _anchorMin);
        // With a parent from x = -200, 400 wide, anchors 0.25 and 0.75 and pivot 0, the reference
        // is -200 + 400 * 0.25 = -100.
        reference = pr.position() + pr.size() * glm::mix(_anchorMin, _anchorMax, _pivot);
    }
    _rect = Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // The anchored position stays, so the pivot follows the anchors; except after a reparent
    // that moved the local position to keep the world place.
    if (_layoutParent == parent() || localPosition() == _writtenLocal) {
        const glm::vec2 shift = reference - _reference;
        if (shift != glm::vec2(0.0f)) {
            const glm::vec3 local = localPosition();
            SetLocalPosition(glm::vec3(glm::vec2(local) + shift, local.z));
        }
    }
    // If the shift was skipped, the kept local position now reads as a new anchored position
    // against the new parent.
    _reference = reference;
    _writtenLocal = localPosition();
    _layoutParent = parent();
    // The children read this _rect, so it has to be final by now. A plain Transform ends the
    // recursion, as rectangles below it do not depend on this one.
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Relayout();
    MarkDirty();
}

}  // namespace platform
