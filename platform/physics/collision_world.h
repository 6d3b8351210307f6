#pragma once
// Our own collision world: boxes and spheres on layers, ray queries, and trigger overlaps
// computed once per physics step. Main thread only.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/layer_mask.h"
#include "platform/physics/oriented_box.h"
#include "platform/physics/shape_handle.h"
#include "platform/physics/spatial_grid.h"
#include "platform/physics/sphere.h"

namespace platform {

enum class ShapeKind : std::uint8_t { Box, Sphere };

/// How a shape takes part in queries and trigger overlaps.
struct ShapeSettings {
    int layer = 0;           // 0-31
    bool isTrigger = false;
    bool enabled = true;
    /// Shapes with the same non-zero body never overlap each other (parts of one rigid body).
    std::uint64_t body = 0;
    /// Opaque to the world; handed back with hits and trigger events.
    std::uint64_t userId = 0;
};

struct WorldRaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    ShapeHandle shape;
    std::uint64_t userId = 0;
};

enum class TriggerPhase : std::uint8_t { Enter, Exit };

/// One pair that started or stopped overlapping. `first` is the shape created earlier. In an exit,
/// either shape may already be removed (its handle no longer valid); its userId is still given.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ShapeHandle first;
    ShapeHandle second;
    std::uint64_t firstUserId = 0;
    std::uint64_t secondUserId = 0;
};

class CollisionWorld {
public:
    /// cellSize is the broadphase grid's cell edge in world units; about twice a typical shape works well.
    explicit CollisionWorld(float cellSize = 2.0f);

    /// Adds an oriented box; null handle (and an error line) when a value is not finite.
    ShapeHandle AddBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents,
                       const ShapeSettings& settings = {});
    /// Adds a sphere; null handle (and an error line) when a value is not finite.
    ShapeHandle AddSphere(const glm::vec3& center, float radius, const ShapeSettings& settings = {});
    /// Removes the shape at once for queries; its overlaps end with exit events at the next Step.
    bool Remove(ShapeHandle shape);
    /// True for a shape that was added and not removed.
    bool IsValid(ShapeHandle shape) const;

    /// Moves a shape; seen by queries at once. Non-finite values are refused with a warning.
    bool SetPose(ShapeHandle shape, const glm::vec3& center, const glm::quat& rotation);
    /// Re-poses and resizes a box; false for a sphere or an unknown handle.
    bool SetBox(ShapeHandle shape, const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents);
    /// Moves and resizes a sphere; false for a box or an unknown handle.
    bool SetSphere(ShapeHandle shape, const glm::vec3& center, float radius);
    /// A disabled shape is skipped by queries at once and its overlaps end at the next Step.
    /// Disabling and enabling again before a Step still ends and restarts its overlaps there.
    bool SetEnabled(ShapeHandle shape, bool enabled);
    bool SetLayer(ShapeHandle shape, int layer);
    bool SetTrigger(ShapeHandle shape, bool isTrigger);
    bool SetUserId(ShapeHandle shape, std::uint64_t userId);
    bool SetBody(ShapeHandle shape, std::uint64_t body);

    /// Current values of a valid shape; defaults for an unknown handle.
    ShapeKind Kind(ShapeHandle shape) const;
    ShapeSettings Settings(ShapeHandle shape) const;
    OrientedBox BoxOf(ShapeHandle shape) const;
    platform::Sphere SphereOf(ShapeHandle shape) const;

    /// Whether UseGlobal queries hit triggers; true by default.
    bool queriesHitTriggers = true;

    /// Nearest hit along the ray within maxDistance (infinity allowed) on the mask's layers.
    /// Shapes that contain the origin are not hit. A zero or non-finite direction is logged and misses.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, WorldRaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 int layerMask = LayerMask::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// Whether the ray hits anything Raycast would; stops at the first shape hit, so it costs
    /// less where shapes crowd.
    bool RaycastAny(const glm::vec3& origin, const glm::vec3& direction,
                    float maxDistance = std::numeric_limits<float>::infinity(),
                    int layerMask = LayerMask::DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// Every hit along the ray, nearest first (ties by creation order). Replaces the contents of hits.
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<WorldRaycastHit>& hits,
                    float maxDistance = std::numeric_limits<float>::infinity(),
                    int layerMask = LayerMask::DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    /// Layer pairs set to ignore each other never overlap (rays are not affected). Ends
    /// existing overlaps at the next Step. Layers outside 0-31 are logged and ignored.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    /// One physics step: finds every overlapping pair of enabled shapes of which at least one is a
    /// trigger and returns what changed since the last step: all exits, then all enters, each
    /// ordered by (first shape's, second shape's) creation order. Valid until the next Step.
    std::span<const TriggerEvent> Step();
    /// The pairs found by the last Step, in the same order as the events, as (first, second).
    std::span<const std::pair<ShapeHandle, ShapeHandle>> Overlaps() const { return _overlapHandles; }

    /// Shapes now held, removed ones awaiting their exits included.
    std::size_t ShapeCount() const { return _liveCount; }

private:
    enum class SlotState : std::uint8_t { Free, Live, Removed };
    // Cold per-shape state; queries reach it only for a hit or an overlap candidate.
    struct Shape {
        ShapeKind kind = ShapeKind::Box;
        SlotState state = SlotState::Free;
        bool inGrid = false;
        bool oversize = false;  // listed in _oversize instead of the grid
        std::uint8_t bucketLayer = 0;  // the layer it is counted on while in the grid or _oversize
        ShapeSettings settings;
        std::uint32_t generation = 1;
        std::uint32_t epoch = 0;  // bumped when re-enabled, so a disable/enable between steps restarts overlaps
        SpatialGrid::CellRange cells;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // a box's rotation as last given, before normalising
    };
    // The geometry a ray or overlap test reads, one cache line per shape.
    struct alignas(64) Geometry {
        OrientedBox box;      // for spheres only center is used
        float radius = -1.0f;  // negative for a box
    };
    // What pair finding reads before the exact test, packed so a rejection touches one small record.
    struct Hot {
        Aabb bounds;
        std::uint32_t stamp = 0;
        std::uint32_t layerBit = 0;  // 0 while removed or disabled
        std::uint64_t serial = 0;    // creation order
        std::uint64_t body = 0;
        std::uint8_t layer = 0;
        std::uint8_t trigger = 0;
    };
    struct PairRecord {
        std::uint64_t serialA, serialB;
        std::uint32_t epochA, epochB;
        ShapeHandle a, b;
        std::uint64_t userA, userB;
    };

    ShapeHandle AddShape(ShapeKind kind, const OrientedBox& box, float radius, const ShapeSettings& settings);
    Shape* Live(ShapeHandle shape, const char* operation);
    const Shape* LiveConst(ShapeHandle shape) const;
    void Rebucket(std::uint32_t index);
    void Unbucket(std::uint32_t index);
    std::uint32_t NextStamp() const;
    void RefreshHot(std::uint32_t index);
    bool RayTest(std::uint32_t index, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                 RayContact& out) const;
    static constexpr std::uint32_t kNoShape = 0xffffffffu;
    // The nearest hit's index (or the first found, with kAnyHit), kNoShape for none; dir is a unit vector.
    template <bool kAnyHit>
    std::uint32_t CastRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask,
                          QueryTriggerInteraction triggers, RayContact& best) const;
    bool ShapesOverlap(std::uint32_t a, std::uint32_t b) const;
    bool PairAllowed(const Hot& t, const Hot& o) const;
    void CollectPairs(std::uint32_t trigger);
    void AddPair(std::uint32_t i, std::uint32_t j);
    [[gnu::cold, gnu::noinline]] static void LogBadRay(const char* what);
    bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unitDir) const;

    SpatialGrid _grid;
    std::vector<Shape> _shapes;
    std::vector<Geometry> _geometry;  // parallel to _shapes
    mutable std::vector<Hot> _hot;    // parallel to _shapes
    std::vector<std::uint32_t> _free;
    // Too big or far out for the grid: tested by every query. Tagged like grid items.
    std::vector<SpatialGrid::Item> _oversize;
    std::vector<std::uint32_t> _pendingFree;
    std::uint64_t _nextSerial = 1;
    std::size_t _liveCount = 0;
    mutable std::uint32_t _stamp = 0;
    std::uint32_t _layerIgnore[LayerMask::kLayerCount] = {};
    // Shapes in the grid or _oversize by layer, and the layers with any: a query for none returns at once.
    std::uint32_t _layerShapes[LayerMask::kLayerCount] = {};
    std::uint32_t _presentLayers = 0;
    std::vector<PairRecord> _previous;
    std::vector<PairRecord> _current;
    std::vector<TriggerEvent> _events;
    std::vector<TriggerEvent> _enters;
    std::vector<std::pair<ShapeHandle, ShapeHandle>> _overlapHandles;
};

}  // namespace platform
