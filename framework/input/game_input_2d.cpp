/*
 * Looks for the 2D collider under a screen point and sends the event with the result. The event
 * goes out even without a camera or a collider, with the world point, hit point or transform left
 * at zero or empty.
 */
#include "framework/input/game_input_2d.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics2d.h"

namespace Quorvel::Processing {

void GameInput2D::Raycast(glm::vec2 screenPoint, EventType e, int id) {
    platform::Camera* cam = MainCamera();
    const glm::vec3 world = cam ? cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}) : glm::vec3(0.0f);
    glm::vec3 hitPoint(0.0f);
    platform::Ref<platform::Transform> hitTransform;
    if (cam != nullptr) {
        if (platform::Collider2D* hit = platform::Physics2D::OverlapPoint({world.x, world.y})) {
            // The overlap test uses only x and y, so the hit point gets z 0 whatever depth the
            // world point has.
            hitPoint = {world.x, world.y, 0.0f};
            hitTransform = platform::Ref<platform::Transform>(hit->transform());
        }
    }
    SendEvent(e, DataInputHit(id, screenPoint, world, hitPoint, std::move(hitTransform)));
}

}  // namespace Quorvel::Processing
