#pragma once
// Turns a drag on the field into the axe's path: the player's position, then ground points at
// least one step apart, laid in drag order on the robots' side of the player. Sits on the UI
// element that covers the field and hears the event system's drag events.

#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/event.h"
#include "game/round/registered_script.h"
#include "platform/core/object.h"
#include "platform/physics/layer_mask.h"
#include "platform/ui/event_handlers.h"

class SceneObjectPool;

namespace Sources {

class TrajectoryBuilder : public RegisteredScript,
                          public platform::IBeginDragHandler,
                          public platform::IDragHandler,
                          public platform::IEndDragHandler {
public:
    // Set in the scene.
    /// The marker dots, screen-space UI objects laid under the finger.
    platform::Ref<SceneObjectPool> m_pointsPool;
    /// What counts as ground for aiming.
    platform::LayerMask m_groundMask;
    /// Which way the field runs along z from the player (+1 or -1): a point behind the player
    /// is never laid.
    float m_fieldDirectionZ = 1.0f;

    /// Raised when a drag begins.
    Quorvel::Event<> OnStart;
    /// Raised when a drag ends, with the builder's own list: the receiver may keep and consume
    /// it; it is cleared at the next drag's start or a reset.
    Quorvel::Event<std::vector<glm::vec3>&> OnComplete;

    /// Ends a drag without events, clears the list and takes every dot away.
    void ResetBuilder();
    const std::vector<glm::vec3>& TrajectoryPoints() const { return m_trajectoryPoints; }
    bool IsBeginDrag() const { return m_isBeginDrag; }

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    static bool PlayerBusy();
    void ReleaseDots();

    std::vector<glm::vec3> m_trajectoryPoints;
    bool m_isBeginDrag = false;
};

}  // namespace Sources
