/*
 * Queues raw input as it is posted and turns it into one steady snapshot per frame. The Post
 * functions only append to a queue; Update clears the previous frame's one-frame values, then
 * feeds the queue to Apply until it is empty or an event is refused. The getters read the
 * resulting state and never touch the queue. Everything lives in one shared state without locks,
 * so posting, updating and reading belong on one thread.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <string>

#include "platform/app/debug.h"

namespace platform {
namespace {

// One queued event. Which fields count depends on the kind: for Scroll, position holds the scroll
// amount, not a place.
struct Posted {
    enum class Kind { MouseMove, MouseButton, Scroll, Touch, Key } kind;
    glm::vec2 position{0.0f};
    int code = 0;  // button, finger id or key
    bool down = false;
    TouchEvent touch = TouchEvent::Move;
};

// The held flags, mouse position and live touches carry over between frames; the deltas and the
// down and up flags last until the next Update. The queue may also carry over, when an event was
// refused.
struct State {
    std::deque<Posted> queue;
    std::vector<Touch> touches;
    glm::vec2 mouse{0.0f}, mouseDelta{0.0f}, scroll{0.0f};
    std::array<bool, 3> held{}, down{}, up{};
    std::bitset<kKeyCodeCount> keysHeld, keysDown, keysUp;
};

State& InputState() {
    static State state;
    return state;
}

bool ValidButton(int b) { return b >= 0 && b < 3; }
// Code 0 is refused along with negative ones. Accepted codes index the bitsets directly.
bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeCount; }

// Ended and cancelled touches stay listed for the rest of their frame but are skipped here, so a
// late move cannot alter them. The pointer is good only until the touch list next changes.
Touch* FindTouch(State& s, int finger) {
    for (Touch& t : s.touches)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// Applies one event; false when it would be a second change of the same thing this frame.
bool Apply(State& s, const Posted& e, std::vector<int>& changedFingers) {
    switch (e.kind) {
        case Posted::Kind::MouseMove:
            // Several moves in a frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10.
            s.mouseDelta += e.position - s.mouse;
            s.mouse = e.position;
            return true;
        case Posted::Kind::Scroll:
            s.scroll += e.position;
            return true;
        case Posted::Kind::MouseButton: {
            const auto b = static_cast<std::size_t>(e.code);
            // Tested before the no-change case, so even a repeated press is put off if this button
            // already changed this frame.
            if (s.down[b] || s.up[b]) return false;
            if (s.held[b] == e.down) return true;  // no change
            s.held[b] = e.down;
            (e.down ? s.down : s.up)[b] = true;
            return true;
        }
        case Posted::Kind::Key: {
            const auto k = static_cast<std::size_t>(e.code);
            if (s.keysDown[k] || s.keysUp[k]) return false;
            // A repeated press in a later frame is consumed here without setting keysDown, so
            // holding a key does not report it as pressed again.
            if (s.keysHeld[k] == e.down) return true;
            s.keysHeld[k] = e.down;
            (e.down ? s.keysDown : s.keysUp)[k] = true;
            return true;
        }
        case Posted::Kind::Touch: {
            // Only beginnings and endings are recorded as changes; moves are not, so any number of
            // them can share a frame with either.
            const bool changed = std::find(changedFingers.begin(), changedFingers.end(), e.code) != changedFingers.end();
            Touch* t = FindTouch(s, e.code);
            if (e.touch == TouchEvent::Down) {
                if (changed) return false;
                if (t) {  // a second down for a held finger: a move
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                    return true;
                }
                s.touches.push_back(Touch{e.code, e.position, glm::vec2(0.0f), TouchPhase::Began, 1});
                changedFingers.push_back(e.code);
                return true;
            }
            if (!t) return true;  // no such finger down: ignored
            if (e.touch == TouchEvent::Move) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A touch that began this frame stays Began when it also moves; only its position
                // and delta show the movement.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                return true;
            }
            // A quick tap spans two frames: Down gives Began now, and the refused Up gives Ended
            // after the next Update.
            if (changed) return false;
            if (e.touch == TouchEvent::Up) {
                // The last stretch of movement still counts in the delta. A cancel skips this,
                // leaving the touch where it was.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.touch == TouchEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            changedFingers.push_back(e.code);
            return true;
        }
    }
    return true;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(InputState().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = InputState().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of range (touchCount " +
                        std::to_string(touches.size()) + ")");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

// Refers to the live list, which the next Update or Reset changes; copy it to keep a frame's
// touches.
const std::vector<Touch>& Input::touches() { return InputState().touches; }

glm::vec3 Input::mousePosition() { return glm::vec3(InputState().mouse, 0.0f); }
glm::vec2 Input::mouseDelta() { return InputState().mouseDelta; }
glm::vec2 Input::mouseScrollDelta() { return InputState().scroll; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && InputState().held[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && InputState().down[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && InputState().up[static_cast<std::size_t>(b)]; }

bool Input::GetKey(KeyCode k) { return ValidKey(k) && InputState().keysHeld[static_cast<std::size_t>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && InputState().keysDown[static_cast<std::size_t>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && InputState().keysUp[static_cast<std::size_t>(k)]; }

bool Input::anyKey() {
    const State& s = InputState();
    return s.keysHeld.any() || s.held[0] || s.held[1] || s.held[2];
}

bool Input::anyKeyDown() {
    const State& s = InputState();
    return s.keysDown.any() || s.down[0] || s.down[1] || s.down[2];
}

void Input::PostMouseMove(glm::vec2 position) {
    InputState().queue.push_back({Posted::Kind::MouseMove, position});
}

void Input::PostMouseButton(int button, bool down) {
    // Checked before queuing because Apply uses the number as an array index without testing it.
    if (!ValidButton(button)) {
        Debug::LogWarning("Input: mouse button " + std::to_string(button) + " ignored (0, 1 or 2)");
        return;
    }
    InputState().queue.push_back({Posted::Kind::MouseButton, {}, button, down});
}

void Input::PostScroll(glm::vec2 delta) { InputState().queue.push_back({Posted::Kind::Scroll, delta}); }

void Input::PostTouch(int fingerId, TouchEvent kind, glm::vec2 position) {
    InputState().queue.push_back({Posted::Kind::Touch, position, fingerId, false, kind});
}

void Input::PostKey(KeyCode key, bool down) {
    if (!ValidKey(key)) {
        Debug::LogWarning("Input: key " + std::to_string(static_cast<int>(key)) + " ignored");
        return;
    }
    InputState().queue.push_back({Posted::Kind::Key, {}, static_cast<int>(key), down});
}

void Input::Update() {
    State& s = InputState();
    // Must come before the loop below, which would turn finished touches back into Stationary ones
    // that no later event ends. Removing them a frame late lets scripts see the final phase.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    s.mouseDelta = s.scroll = glm::vec2(0.0f);
    s.down = s.up = {};
    s.keysDown.reset();
    s.keysUp.reset();

    std::vector<int> changedFingers;
    while (!s.queue.empty()) {
        // Stops rather than skipping ahead: with key down, key up, mouse move queued, the move
        // also waits. The refused event is accepted next frame, since the flags that blocked it
        // are cleared first, so the queue always advances.
        if (!Apply(s, s.queue.front(), changedFingers)) break;  // the rest keeps its order for the next frame
        s.queue.pop_front();
    }
}

// Drops queued events too, and held keys vanish without an up. A release arriving afterwards
// matches the cleared state and changes nothing.
void Input::Reset() { InputState() = State{}; }

}  // namespace platform
