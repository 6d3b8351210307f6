#pragma once
// Turns this frame's pointers (every touch, or without touches the left mouse button) into UI
// events on the top-most element under each pointer, at the engine's pointer-event phase.
//
// Hit-testing sees active, enabled graphics with raycastTarget under an enabled canvas, except
// below a canvas group that does not block raycasts. Top-most: overlay canvases over world-space
// ones, then higher sortingOrder, then (world space) the nearer canvas, then the later-created
// canvas; within a canvas, the element drawn last. An element that is hit stops the pointer
// even when nothing on it or above it handles the event (a full-screen blocker).
//
// Press: down to the nearest down handler from the hit element up (else the press is taken by
// the nearest click handler). Moving past pixelDragThreshold from the press point begins a drag
// on the nearest drag handler under the press; it gets every later move, wherever the pointer
// goes, and the end. Release: up to the pressed element; click when the release is over the
// same click handler and no drag took the pointer from it. A cancelled touch ends like a
// release but never clicks.
//
// Put one in a scene: GameObject::Create("EventSystem")->AddComponent<EventSystem>().

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Graphic;

class EventSystem : public Behaviour {
public:
    /// Pixels the pressed pointer must move before a drag begins.
    int pixelDragThreshold = 10;

    /// The first enabled event system; null when the scene has none.
    static EventSystem* current();

    /// Every element under the screen point that hit-testing sees, top-most first.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition);
    /// The first of RaycastAll, without building the list; an empty result when nothing is hit.
    static RaycastResult RaycastTop(glm::vec2 screenPosition);
    /// True when the pointer (finger id, or -1 for the mouse) is over an element this frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// The pointer's state, or null when that pointer is not being tracked.
    const PointerEventData* GetPointerData(int pointerId) const;

    /// One frame of pointer processing.
    void Process();

    // ---- engine side ----
    /// The current event system's Process, at the engine's pointer-event phase.
    static void ProcessCurrent();
    /// Forgets every enabled event system (a reset engine drops objects without their OnDisable).
    static void ForgetAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press, rawPress, drag, lastPress, hit, pressHit;
        Ref<Graphic> hitGraphic, pressGraphic;
        std::vector<Ref<GameObject>> hovered;  // the hit element and its ancestors, leaf first
        bool moved = false;
    };

    void ProcessPointer(Pointer& p, glm::vec2 position, bool pressed, bool released, bool cancelled, bool touch);
    void Press(Pointer& p);
    void Release(Pointer& p, bool cancelled);
    void Drag(Pointer& p);
    void Hover(Pointer& p, GameObject* target);
    static void Sync(Pointer& p);

    mutable std::map<int, Pointer> _pointers;
};

}  // namespace platform
