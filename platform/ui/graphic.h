#pragma once
// The base of every visible UI element: a colour over the element's rectangle, and whether
// the pointer can hit it. Drawn colour = color x tintColor, with alpha further multiplied by
// canvasAlpha and the canvas groups above (drawColor()).

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace platform {

class Canvas;
class CanvasGroup;
struct Ray;
class RectTransform;

/// What a graphic draws, so drawing code can tell them apart without a type lookup.
enum class GraphicKind { Plain, Image, Text };

class Graphic : public Behaviour {
public:
    /// RGBA, 0..1.
    glm::vec4 color{1.0f};
    /// Whether pointer hit-testing sees this element (it then stops the pointer for what lies below).
    bool raycastTarget = true;
    /// The colour a Selectable's tint sets on its target graphic; white when none.
    glm::vec4 tintColor{1.0f};
    /// An alpha the owning widget sets (a toggle's checkmark: 0 when off).
    float canvasAlpha = 1.0f;

    /// Null when the object was not made with a RectTransform (logged at Awake).
    RectTransform* rectTransform() const;
    /// The root canvas this element is drawn in; null when it is under none.
    Canvas* canvas() const;
    /// color x tintColor, alpha x canvasAlpha x the canvas groups' alpha.
    glm::vec4 drawColor() const;
    /// Set once by the subclass; never changes.
    GraphicKind graphicKind() const { return _kind; }
    /// True when the pointer hits this element's rectangle: `eventRay` is the ray from the
    /// canvas's camera through `screenPoint`, null on an overlay canvas. `distance` is along the
    /// ray (0 for overlay).
    virtual bool Raycast(glm::vec2 screenPoint, const Ray* eventRay, float* distance) const;

    /// Every active and enabled graphic, in enable order.
    static std::vector<Graphic*> all();
    /// As all(), into `out` (cleared first): no allocation once it has grown.
    static void AllInto(std::vector<Graphic*>& out);

    // ---- engine side ----
    /// Forgets every enabled graphic (a reset engine drops objects without their OnDisable).
    static void ForgetAll();

protected:
    explicit Graphic(GraphicKind kind = GraphicKind::Plain) : _kind(kind) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float GroupAlpha() const;

    GraphicKind _kind;
    RectTransform* _rectTransform = nullptr;
    // The enabled canvas groups from this object upward, each with how many levels up it sits;
    // rebuilt when the UI tree changes.
    struct GroupAbove {
        const CanvasGroup* group;
        int level;
    };
    mutable std::vector<GroupAbove> _groups;
    mutable std::uint64_t _groupsVersion = 0;
    mutable Canvas* _canvas = nullptr;
    mutable std::uint64_t _canvasHierarchy = 0, _canvasRegistry = 0;
};

}  // namespace platform
