#pragma once
// Touches, mouse and keys as of the current frame. The host posts raw events at any time; they
// are applied once a frame at the input phase, so every script of a frame sees the same state.
// A press and a release of the same key, button or finger never land in one frame: the later
// event waits for the next frame, so neither is lost.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace platform {

enum class TouchEvent { Down, Move, Up, Cancel };

class Input {
public:
    /// Touches active this frame, in the order their fingers went down (ended ones included
    /// in the frame they end).
    static int touchCount();
    /// The touch at `index` (0..touchCount-1); out of range logs an error and returns a
    /// cancelled touch with finger id -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// Pixels from the bottom-left; z is always 0.
    static glm::vec3 mousePosition();
    /// Mouse movement since the previous frame, in pixels.
    static glm::vec2 mouseDelta();
    static glm::vec2 mouseScrollDelta();
    /// Buttons 0 (left), 1 (right), 2 (middle); other numbers read as false.
    static bool GetMouseButton(int button);
    /// True only in the frame the button went down.
    static bool GetMouseButtonDown(int button);
    /// True only in the frame the button went up.
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Some key or mouse button held.
    static bool anyKey();
    /// Some key or mouse button went down this frame.
    static bool anyKeyDown();

    // ---- host side ----
    static void PostMouseMove(glm::vec2 position);
    static void PostMouseButton(int button, bool down);
    static void PostScroll(glm::vec2 delta);
    /// A finger event at `position` (ignored for Cancel, which keeps the last position).
    static void PostTouch(int fingerId, TouchEvent kind, glm::vec2 position);
    static void PostKey(KeyCode key, bool down);
    /// Applies posted events for a new frame. The engine calls it at the input phase.
    static void Update();
    /// Forgets every event and state (a fresh engine).
    static void Reset();
};

}  // namespace platform
