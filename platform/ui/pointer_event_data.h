#pragma once
// What a UI pointer handler is told about the pointer. Object pointers in it are valid for the
// duration of the handler call only.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameObject;
class Graphic;

enum class PointerButton { Left, Right, Middle };

/// One element under the pointer.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    /// Along the camera's ray for world-space canvases; 0 on overlays.
    float distance = 0;
    glm::vec3 worldPosition{0.0f};
    glm::vec2 screenPosition{0.0f};
    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    /// The finger id of a touch; -1 for the left mouse button.
    int pointerId = -1;
    /// Pixels from the bottom-left.
    glm::vec2 position{0.0f};
    /// Movement since the previous frame.
    glm::vec2 delta{0.0f};
    /// Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
    PointerButton button = PointerButton::Left;
    /// True from the begin-drag to the end-drag.
    bool dragging = false;
    /// Cleared when a drag takes the pointer from a press that is not also the dragged element.
    bool eligibleForClick = false;
    /// Quick presses on the same element count up (double click = 2).
    int clickCount = 0;
    /// Real time of the last press.
    float clickTime = 0;

    GameObject* pointerEnter = nullptr;
    /// The element that took the press (down handler, else click handler).
    GameObject* pointerPress = nullptr;
    /// The element that was hit by the press, handler or not.
    GameObject* rawPointerPress = nullptr;
    /// The element the drag goes to, from its beginning to its end.
    GameObject* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace platform
