/*
 * Casts a ray from the main camera through the pointer and sends the pointer event on with what it
 * met. The event goes out even with no camera or no hit.
 */
#include "framework/input/game_input_3d.h"

#include "platform/physics/physics.h"

namespace Quorvel::Processing {

void GameInput3D::Raycast(glm::vec2 screenPoint, EventType e, int id) {
    platform::Camera* cam = MainCamera();
    glm::vec3 world(0.0f);
    platform::RaycastHit hit;
    bool met = false;
    if (cam != nullptr) {
        met = platform::Physics::Raycast(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), hit);
        world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    }
    platform::Ref<platform::Transform> hitTransform;
    // Without a hit the transform reference stays empty and the hit point sent below is zero.
    if (met && hit.transform != nullptr) hitTransform = platform::Ref<platform::Transform>(hit.transform);
    SendEvent(e, DataInputHit(id, screenPoint, world, met ? hit.point : glm::vec3(0.0f), std::move(hitTransform)));
}

}  // namespace Quorvel::Processing
