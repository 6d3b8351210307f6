#pragma once
// Point queries over the 2D colliders, for the 2D input module.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics/layer_mask.h"

namespace platform {

class Collider2D;

class Physics2D {
public:
    /// The earliest-enabled collider on the mask's layers containing the point (edges included),
    /// seen where its transform is now; null when none does or the point is not finite.
    static Collider2D* OverlapPoint(const glm::vec2& point, int layerMask = LayerMask::DefaultRaycastLayers);
    /// Every such collider in the same order.
    static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point,
                                                    int layerMask = LayerMask::DefaultRaycastLayers);
    /// Whether point queries see triggers; true in a fresh engine.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace platform
