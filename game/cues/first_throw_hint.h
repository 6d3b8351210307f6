#pragma once
// Teaches the throw by showing it: on a first launch, and again after a round in which the
// player never threw, a finger draws a path from the warrior through the nearest robot, over
// and over, until the first throw. It only shows: nothing waits for it and nothing is paused.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace Sources {

class FirstThrowHint : public platform::Script {
public:
    /// The saved mark: 1 (or absent) while the next round should show the hint.
    static constexpr const char* kPendingKey = "FirstThrowHintPending";

    // Set in the scene.
    /// The finger; its position is the fingertip.
    platform::Ref<platform::GameObject> m_finger;
    /// The pressed ring under the fingertip.
    platform::Ref<platform::Image> m_press;
    /// The path the finger draws, laid in turn along it.
    std::vector<platform::Ref<platform::Image>> m_trail;
    /// One stroke: the press, the draw and the lift, then a short rest.
    float m_cycleSeconds = 2.2f;

    bool Showing() const { return m_showing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnRoundStart();
    void OnRoundStop();
    void Show(bool on);
    void PlanStroke();
    void Draw(float t);

    // The finger's own images, found once: its children are built with the prefab.
    std::vector<platform::Ref<platform::Image>> m_fingerImages;

    bool m_inRound = false;
    bool m_threw = false;
    bool m_showing = false;
    float m_time = 0;
    std::vector<glm::vec3> m_stroke;  // world points: the warrior, the robot, a little beyond
    // While enabled: the rounds' start, restart and stop.
    Quorvel::ScopedListener m_onStart;
    Quorvel::ScopedListener m_onRestart;
    Quorvel::ScopedListener m_onStop;
};

}  // namespace Sources
