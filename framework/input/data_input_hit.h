#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/object.h"
#include "platform/scene/transform.h"

namespace Quorvel {

/// What lay under a pointer when it went down, moved or went up.
struct DataInputHit {
    DataInputHit() = default;
    DataInputHit(int fingerId, glm::vec2 pointScreen, glm::vec3 pointWorld, glm::vec3 hitPoint,
                 platform::Ref<platform::Transform> transform)
        : finger(fingerId), screenPoint(pointScreen), worldPoint(pointWorld), hitPoint(hitPoint),
          transform(std::move(transform)) {}

    /// The touch's finger id, or -1 for the mouse.
    int finger = -1;
    /// Pixels from the bottom-left.
    glm::vec2 screenPoint{0.0f};
    /// The screen point at depth 0 in front of the main camera.
    glm::vec3 worldPoint{0.0f};
    /// Where the ray met something; zero when it met nothing.
    glm::vec3 hitPoint{0.0f};
    /// The object met; reads as empty when nothing was met or that object is gone by the time
    /// a listener looks (events are delivered at the end of the update phase).
    platform::Ref<platform::Transform> transform;
};

}  // namespace Quorvel
