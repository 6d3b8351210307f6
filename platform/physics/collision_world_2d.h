#pragma once
// 2D shapes (rotated boxes and circles) on layers, and the point test the 2D input module uses.

#include <cstdint>
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics/layer_mask.h"
#include "platform/physics/shape_handle.h"

namespace platform {

struct Shape2DSettings {
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    std::uint64_t userId = 0;  // opaque; handed back by queries
};

/// A flat set of 2D shapes. Few shapes live here (UI-like input targets), so queries look at all.
class CollisionWorld2D {
public:
    using Settings = Shape2DSettings;

    /// A box of full size `size` turned by angleDegrees (counter-clockwise) about its centre.
    /// Null handle (and an error line) when a value is not finite.
    ShapeHandle AddBox(const glm::vec2& center, const glm::vec2& size, float angleDegrees, const Settings& settings = {});
    /// Null handle (and an error line) when a value is not finite.
    ShapeHandle AddCircle(const glm::vec2& center, float radius, const Settings& settings = {});
    bool SetBox(ShapeHandle shape, const glm::vec2& center, const glm::vec2& size, float angleDegrees);
    bool SetCircle(ShapeHandle shape, const glm::vec2& center, float radius);
    bool SetEnabled(ShapeHandle shape, bool enabled);
    bool SetLayer(ShapeHandle shape, int layer);
    bool SetTrigger(ShapeHandle shape, bool isTrigger);
    bool Remove(ShapeHandle shape);
    bool IsValid(ShapeHandle shape) const;
    /// Shapes added and not yet removed, enabled or not.
    std::size_t ShapeCount() const { return _shapes.size() - _free.size(); }
    /// userId of a valid shape; 0 otherwise.
    std::uint64_t UserId(ShapeHandle shape) const;

    /// Whether point queries see triggers; true by default.
    bool queriesHitTriggers = true;

    /// The earliest-created enabled shape on the mask's layers that contains the point (edges
    /// included); the null handle when none does or the point is not finite.
    ShapeHandle OverlapPoint(const glm::vec2& point, int layerMask = LayerMask::DefaultRaycastLayers) const;
    /// Every such shape in creation order; replaces the contents of out.
    void OverlapPointAll(const glm::vec2& point, std::vector<ShapeHandle>& out,
                         int layerMask = LayerMask::DefaultRaycastLayers) const;

private:
    struct Shape {
        bool isBox = true;
        bool live = false;
        glm::vec2 center{0.0f};
        glm::vec2 half{0.0f};   // box
        glm::vec2 axisX{1.0f, 0.0f};
        float radius = 0.0f;    // circle
        Settings settings;
        std::uint32_t generation = 1;
        std::uint64_t serial = 0;
    };

    ShapeHandle Add(const Shape& shape);
    Shape* Live(ShapeHandle shape, const char* operation);
    bool Contains(const Shape& s, const glm::vec2& p) const;

    // Slots in creation order would break on reuse, so order by serial when reporting.
    std::vector<Shape> _shapes;
    std::vector<std::uint32_t> _free;
    std::uint64_t _nextSerial = 1;
};

}  // namespace platform
