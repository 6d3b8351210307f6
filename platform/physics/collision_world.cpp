/*
 * Keeps boxes and spheres in reusable slots, answers ray queries from their current state and
 * reports trigger overlaps as changes between steps. A new shape or a change of pose, size, layer
 * or enabled state goes through Rebucket, which refreshes the shape's bounds and files it in the
 * grid or in the oversize list. Rays and pair finding then narrow down by layer tag, by bounds and
 * last by the exact shape test. Step compares the pairs it finds with those of the step before,
 * and only then gives removed slots back for reuse. Const queries also write the shared visit
 * stamps, so they must not run at the same time as each other.
 */
#include "platform/physics/collision_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/app/debug.h"

namespace platform {
namespace {

// Checked before anything is stored: with a NaN every ordered comparison is false, so bounds and
// cell ranges worked out from it would mean nothing.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A zero quaternion cannot be normalised; identity is the only sensible reading of it.
glm::quat SafeRotation(const glm::quat& q) {
    const float len = glm::length(q);
    // Callers have already refused non-finite parts; a NaN length would fail this test and be
    // divided through.
    if (len < 1e-6f) {
        Debug::LogWarning("CollisionWorld: zero rotation, using identity");
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // A rotation need not arrive as a unit quaternion: (w 2, x 0, y 0, z 0) has length 2 and
    // becomes the identity.
    return q / len;
}

// Layers are used as shift counts and array indices, so a value outside the range must never get
// past this test.
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

// The geometry record marks a box by a negative radius, so a ray test needs no other record.
constexpr float kBoxRadius = -1.0f;

}  // namespace

CollisionWorld::CollisionWorld(float cellSize) : _grid(cellSize) {}

ShapeHandle CollisionWorld::AddBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents,
                                   const ShapeSettings& settings) {
    if (!Finite(center) || !Finite(rotation) || !Finite(halfExtents)) {
        Debug::LogError("CollisionWorld: box with a non-finite value not added");
        return {};
    }
    const ShapeHandle h = AddShape(ShapeKind::Box, OrientedBox::FromPose(center, SafeRotation(rotation), halfExtents),
                                   kBoxRadius, settings);
    // Kept as given, not normalised, because SetPose compares the next rotation with this one to
    // see whether the axes must be rebuilt.
    _shapes[h.index].rotation = rotation;
    return h;
}

ShapeHandle CollisionWorld::AddSphere(const glm::vec3& center, float radius, const ShapeSettings& settings) {
    if (!Finite(center) || !std::isfinite(radius)) {
        Debug::LogError("CollisionWorld: sphere with a non-finite value not added");
        return {};
    }
    // A sphere borrows the box record for its centre alone; the other box fields keep their
    // defaults.
    OrientedBox box;
    box.center = center;
    // The sign of the stored radius tells boxes from spheres, so a radius of -0.5 is stored as
    // 0.5; kept negative, it would turn the sphere into a box.
    return AddShape(ShapeKind::Sphere, box, std::abs(radius), settings);
}

ShapeHandle CollisionWorld::AddShape(ShapeKind kind, const OrientedBox& box, float radius,
                                     const ShapeSettings& settings) {
    // A bad layer costs the shape its layer, not its place: it is logged and the shape is still
    // added, on layer 0.
    ShapeSettings s = settings;
    if (!ValidLayer(s.layer)) {
        Debug::LogError("CollisionWorld: layer " + std::to_string(s.layer) + " is outside 0-31, using 0");
        s.layer = 0;
    }
    std::uint32_t index;
    // A freed slot is taken before the arrays grow. The three arrays grow together, so one index
    // names the same shape in all of them.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_shapes.size());
        _shapes.emplace_back();
        _geometry.emplace_back();
        _hot.emplace_back();
    }
    // Taken only now, since the growth above may move the array and leave an earlier reference
    // dangling.
    Shape& shape = _shapes[index];
    _geometry[index] = {box, radius};
    shape.kind = kind;
    shape.state = SlotState::Live;
    shape.settings = s;
    shape.epoch = 0;
    shape.inGrid = false;
    shape.oversize = false;
    // Stamps handed out start at 1, so 0 means no query has visited this shape yet.
    _hot[index].stamp = 0;
    // Slot indices are reused but serials are not, so only the serial gives creation order. It
    // settles ties between hits and orders the events.
    _hot[index].serial = _nextSerial++;
    ++_liveCount;
    Rebucket(index);
    return {index, shape.generation};
}

// A handle is good only while its generation matches the slot's. Once Step frees a slot it raises
// the generation, so an old handle with generation 1 fails against a slot now at 2, even if a new
// shape lives there.
CollisionWorld::Shape* CollisionWorld::Live(ShapeHandle h, const char* operation) {
    if (h.index < _shapes.size() && _shapes[h.index].generation == h.generation &&
        _shapes[h.index].state == SlotState::Live) {
        return &_shapes[h.index];
    }
    Debug::LogError(std::string("CollisionWorld: ") + operation + " on an unknown or removed shape");
    return nullptr;
}

// The same test as Live without the log line, for getters and IsValid, where an old handle is an
// ordinary question.
const CollisionWorld::Shape* CollisionWorld::LiveConst(ShapeHandle h) const {
    if (h.index < _shapes.size() && _shapes[h.index].generation == h.generation &&
        _shapes[h.index].state == SlotState::Live) {
        return &_shapes[h.index];
    }
    return nullptr;
}

bool CollisionWorld::IsValid(ShapeHandle shape) const { return LiveConst(shape) != nullptr; }

bool CollisionWorld::Remove(ShapeHandle h) {
    Shape* s = Live(h, "Remove");
    if (!s) return false;
    Unbucket(h.index);
    // With the state no longer Live, a second Remove with this handle fails in Live, so the index
    // enters _pendingFree only once.
    s->state = SlotState::Removed;
    // Clears the layer bit. Step and the pair search of an oversize trigger go through all slots
    // rather than the grid, and this bit is what makes them pass over the removed shape.
    RefreshHot(h.index);
    // The slot is reused only after the next Step has reported the shape's exits.
    _pendingFree.push_back(h.index);
    return true;
}

void CollisionWorld::Unbucket(std::uint32_t index) {
    Shape& s = _shapes[index];
    // Counts against bucketLayer, not settings.layer: SetLayer has already written the new layer
    // when it gets here, and the old layer's count is the one to lower. The layer's bit is cleared
    // when its last shape leaves. A shape that is filed nowhere changes no count.
    if ((s.inGrid || s.oversize) && --_layerShapes[s.bucketLayer] == 0) _presentLayers &= ~(1u << s.bucketLayer);
    if (s.inGrid) {
        _grid.Erase(index, s.cells);
        s.inGrid = false;
    }
    if (s.oversize) {
        // The flag guarantees that the item is found. The last item then fills its place; the
        // list's order may change freely because ties between hits are settled by serial.
        const auto it = std::find_if(_oversize.begin(), _oversize.end(),
                                     [index](const SpatialGrid::Item& item) { return item.id == index; });
        *it = _oversize.back();
        _oversize.pop_back();
        s.oversize = false;
    }
}

void CollisionWorld::RefreshHot(std::uint32_t index) {
    const Shape& s = _shapes[index];
    Hot& h = _hot[index];
    // Layer 5 gives 1 << 5 = 32 while the shape is live and enabled, and 0 otherwise, so a single
    // test against a layer mask also rejects disabled and removed shapes.
    h.layerBit = s.state == SlotState::Live && s.settings.enabled ? 1u << s.settings.layer : 0u;
    h.layer = static_cast<std::uint8_t>(s.settings.layer);
    h.trigger = s.settings.isTrigger ? 1u : 0u;
    h.body = s.settings.body;
}

// Only live, enabled shapes are bucketed, so a query's layer test on the bucket's tag is all it needs.
void CollisionWorld::Rebucket(std::uint32_t index) {
    // Called after each change of geometry, layer or enabled state. It brings the bounds and the
    // hot record up to date first, and then moves the shape between the grid, the oversize list
    // and neither as needed.
    Shape& s = _shapes[index];
    Hot& hot = _hot[index];
    const Geometry& g = _geometry[index];
    hot.bounds = s.kind == ShapeKind::Box ? g.box.Bounds() : platform::Sphere{g.box.center, g.radius}.Bounds();
    // Must come before the test below, which reads the layer bit this call writes.
    RefreshHot(index);
    if (hot.layerBit == 0) {
        Unbucket(index);
        return;
    }
    SpatialGrid::CellRange range;
    if (_grid.RangeOf(hot.bounds, range)) {
        // Most moves stay within the same cells: nothing to do then.
        if (s.inGrid && range == s.cells) return;
        // Erasing uses the old s.cells, so this must run before the new range is stored. It also
        // takes the shape off the oversize list when it has become small enough for the grid.
        Unbucket(index);
        _grid.Insert(index, 1u << s.settings.layer, range);
        s.cells = range;
        s.inGrid = true;
    } else if (!s.oversize) {
        Unbucket(index);
        _oversize.push_back({index, hot.layerBit});
        s.oversize = true;
    } else {
        // Already on the oversize list, whose item holds only the index and the layer tag; the new
        // bounds are in the hot record. Going on would count the shape twice on its layer.
        return;
    }
    // Reached only when the shape was newly filed, so each filing raises the count once and the
    // matching Unbucket lowers it once.
    s.bucketLayer = static_cast<std::uint8_t>(s.settings.layer);
    ++_layerShapes[s.bucketLayer];
    _presentLayers |= 1u << s.bucketLayer;
}

bool CollisionWorld::SetPose(ShapeHandle h, const glm::vec3& center, const glm::quat& rotation) {
    Shape* s = Live(h, "SetPose");
    if (!s) return false;
    if (!Finite(center) || !Finite(rotation)) {
        Debug::LogWarning("CollisionWorld: non-finite pose refused");
        return false;
    }
    OrientedBox& box = _geometry[h.index].box;
    // Most moves keep the rotation: then the axes stand.
    if (s->kind == ShapeKind::Box && rotation != s->rotation) {
        box = OrientedBox::FromPose(center, SafeRotation(rotation), box.halfExtents);
        s->rotation = rotation;
    } else {
        box.center = center;
    }
    Rebucket(h.index);
    return true;
}

bool CollisionWorld::SetBox(ShapeHandle h, const glm::vec3& center, const glm::quat& rotation,
                            const glm::vec3& halfExtents) {
    Shape* s = Live(h, "SetBox");
    if (!s) return false;
    if (s->kind != ShapeKind::Box) {
        Debug::LogError("CollisionWorld: SetBox on a sphere");
        return false;
    }
    if (!Finite(center) || !Finite(rotation) || !Finite(halfExtents)) {
        Debug::LogWarning("CollisionWorld: non-finite box refused");
        return false;
    }
    _geometry[h.index].box = OrientedBox::FromPose(center, SafeRotation(rotation), halfExtents);
    // Without this, a later SetPose with the rotation used before this call would look unchanged
    // and leave the axes set here.
    s->rotation = rotation;
    Rebucket(h.index);
    return true;
}

bool CollisionWorld::SetSphere(ShapeHandle h, const glm::vec3& center, float radius) {
    Shape* s = Live(h, "SetSphere");
    if (!s) return false;
    if (s->kind != ShapeKind::Sphere) {
        Debug::LogError("CollisionWorld: SetSphere on a box");
        return false;
    }
    if (!Finite(center) || !std::isfinite(radius)) {
        Debug::LogWarning("CollisionWorld: non-finite sphere refused");
        return false;
    }
    // Replaces the whole record; the absolute value keeps the shape marked as a sphere.
    _geometry[h.index] = {{center}, std::abs(radius)};
    Rebucket(h.index);
    return true;
}

bool CollisionWorld::SetEnabled(ShapeHandle h, bool enabled) {
    Shape* s = Live(h, "SetEnabled");
    if (!s) return false;
    // Counts only a real change from off to on. Off and on between two steps takes the epoch from
    // 0 to 1, and Step sees the difference from the pair it recorded; enabling an enabled shape
    // disturbs nothing.
    if (enabled && !s->settings.enabled) ++s->epoch;
    s->settings.enabled = enabled;
    Rebucket(h.index);
    return true;
}

bool CollisionWorld::SetLayer(ShapeHandle h, int layer) {
    Shape* s = Live(h, "SetLayer");
    if (!s) return false;
    if (!ValidLayer(layer)) {
        Debug::LogError("CollisionWorld: layer " + std::to_string(layer) + " is outside 0-31");
        return false;
    }
    if (s->settings.layer != layer) {
        s->settings.layer = layer;
        // Needed even if the shape has not moved: Rebucket returns early when the cells are the
        // same, which would leave the old layer's tag in the grid.
        Unbucket(h.index);  // the grid tags items by layer
        Rebucket(h.index);
    }
    return true;
}

bool CollisionWorld::SetTrigger(ShapeHandle h, bool isTrigger) {
    Shape* s = Live(h, "SetTrigger");
    if (!s) return false;
    s->settings.isTrigger = isTrigger;
    // The trigger flag affects neither the bounds nor the layer tag, so the shape stays in its
    // cells and only the hot record is renewed.
    RefreshHot(h.index);
    return true;
}

bool CollisionWorld::SetUserId(ShapeHandle h, std::uint64_t userId) {
    Shape* s = Live(h, "SetUserId");
    if (!s) return false;
    // Hits give the new id at once. An exit event gives the id recorded when the pair was last
    // found, so it may still carry the old one.
    s->settings.userId = userId;
    return true;
}

bool CollisionWorld::SetBody(ShapeHandle h, std::uint64_t body) {
    Shape* s = Live(h, "SetBody");
    if (!s) return false;
    s->settings.body = body;
    // A pair that now shares a non-zero body is no longer collected, so an overlap already
    // reported ends with an exit at the next Step.
    RefreshHot(h.index);
    return true;
}

ShapeKind CollisionWorld::Kind(ShapeHandle h) const {
    const Shape* s = LiveConst(h);
    return s ? s->kind : ShapeKind::Box;
}

ShapeSettings CollisionWorld::Settings(ShapeHandle h) const {
    const Shape* s = LiveConst(h);
    return s ? s->settings : ShapeSettings{};
}

OrientedBox CollisionWorld::BoxOf(ShapeHandle h) const {
    const Shape* s = LiveConst(h);
    return s && s->kind == ShapeKind::Box ? _geometry[h.index].box : OrientedBox{};
}

platform::Sphere CollisionWorld::SphereOf(ShapeHandle h) const {
    const Shape* s = LiveConst(h);
    if (!s || s->kind != ShapeKind::Sphere) return platform::Sphere{};
    return platform::Sphere{_geometry[h.index].box.center, _geometry[h.index].radius};
}

void CollisionWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("CollisionWorld: IgnoreLayerCollision with a layer outside 0-31");
        return;
    }
    // Both rows are written to keep the table symmetric; ray and pair code can then look up either
    // layer's row. Ignoring layers 2 and 5 sets bit 5 in row 2 and bit 2 in row 5.
    if (ignore) {
        _layerIgnore[layer1] |= 1u << layer2;
        _layerIgnore[layer2] |= 1u << layer1;
    } else {
        _layerIgnore[layer1] &= ~(1u << layer2);
        _layerIgnore[layer2] &= ~(1u << layer1);
    }
}

bool CollisionWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (_layerIgnore[layer1] >> layer2 & 1u) != 0;
}

std::uint32_t CollisionWorld::NextStamp() const {
    // When the 32-bit counter wraps to 0, marks left from long ago could equal new stamps and hide
    // shapes. All marks are cleared and counting starts again at 1.
    if (++_stamp == 0) {
        for (Hot& h : _hot) h.stamp = 0;
        _stamp = 1;
    }
    return _stamp;
}

// Always inline: the call and its spills cost as much as the test.
[[gnu::always_inline]] inline bool CollisionWorld::RayTest(std::uint32_t index, const glm::vec3& origin, const glm::vec3& dir,
                                    float maxDistance, RayContact& out) const {
    const Geometry& g = _geometry[index];
    if (g.radius < 0.0f) {
        // Past the segment test, a candidate is most often the caster's own box, which a ray from
        // strictly inside only leaves.
        const glm::vec3 d = origin - g.box.center;
        const glm::vec3& h = g.box.halfExtents;
        if (std::abs(glm::dot(d, g.box.axes[0])) < h.x && std::abs(glm::dot(d, g.box.axes[1])) < h.y &&
            std::abs(glm::dot(d, g.box.axes[2])) < h.z) {
            return false;
        }
        return g.box.Raycast(origin, dir, maxDistance, out);
    }
    return platform::Sphere{g.box.center, g.radius}.Raycast(origin, dir, maxDistance, out);
}

void CollisionWorld::LogBadRay(const char* what) { Debug::LogWarning(std::string("CollisionWorld: ray with ") + what + " misses"); }

inline bool CollisionWorld::PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                glm::vec3& unitDir) const {
    // x * 0 is 0 for a finite x and NaN otherwise: one test for all six values, without overflow.
    const glm::vec3 zeros = origin * 0.0f + direction * 0.0f;
    // Infinity is a valid maxDistance and passes; only NaN is refused.
    if (zeros.x + zeros.y + zeros.z != 0.0f || std::isnan(maxDistance)) {
        LogBadRay("a non-finite value");
        return false;
    }
    const float len2 = glm::dot(direction, direction);
    // Also catches a direction so short that its square underflows: 1e-30 squared is 0 in a float.
    if (!(len2 > 0.0f)) {
        LogBadRay("a zero direction");
        return false;
    }
    // A negative distance misses without a log line, while 0 is let through.
    if (maxDistance < 0.0f) return false;
    // Most callers pass a unit direction already; dividing it again only costs.
    unitDir = std::abs(len2 - 1.0f) < 1e-7f ? direction : direction / std::sqrt(len2);
    return true;
}

template <bool kAnyHit>
std::uint32_t CollisionWorld::CastRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers, RayContact& best) const {
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                             : triggers == QueryTriggerInteraction::Collide;
    std::uint32_t bestIndex = kNoShape;
    // Serves as both the ray's limit and the nearest hit so far: every accepted hit shortens the
    // ray for the tests that follow.
    best.distance = maxDistance;
    // A beam at a barricade that is not there: nothing on the mask's layers to walk the grid for.
    if ((static_cast<std::uint32_t>(layerMask) & _presentLayers) == 0) return kNoShape;
    // Most candidates of a short ray lie beside it: the box around the segment turns them away
    // before the exact test. Padded so rounding never turns away a hit at the very end.
    Aabb segment{glm::vec3(-std::numeric_limits<float>::infinity()), glm::vec3(std::numeric_limits<float>::infinity())};
    // An unlimited ray has no end point to build a box from, so its segment stays infinite and
    // turns nothing away. For a ray of length 10 along x from the origin the pad is 1e-5 * (10 +
    // 10) + 1e-6, about 0.0002.
    if (maxDistance < std::numeric_limits<float>::infinity()) {
        const glm::vec3 end = origin + dir * maxDistance;
        const glm::vec3 size = glm::abs(origin) + glm::abs(end);
        const float pad = 1e-5f * (std::max(size.x, std::max(size.y, size.z)) + maxDistance) + 1e-6f;
        segment = {glm::min(origin, end) - pad, glm::max(origin, end) + pad};
    }
    // No visited stamps: a shape met again in a later cell gives the same answer, which costs less
    // than marking every candidate. True when the walk can stop: any hit, when any will do.
    auto consider = [&](std::uint32_t index) {
        const Hot& h = _hot[index];
        if (!segment.Overlaps(h.bounds) || (!hitTriggers && h.trigger != 0)) return false;
        RayContact c;
        if (!RayTest(index, origin, dir, best.distance, c)) return false;
        // The test only passes at or before the best so far; ties go to the earlier shape.
        if (bestIndex != kNoShape && c.distance == best.distance && _hot[index].serial > _hot[bestIndex].serial) {
            return false;
        }
        bestIndex = index;
        best = c;
        return kAnyHit;
    };

    const auto mask = static_cast<std::uint32_t>(layerMask);
    // These shapes are in no cell, so the walk below would never meet them. Testing them first
    // also lets a hit here shorten that walk.
    for (const SpatialGrid::Item& item : _oversize) {
        if ((item.tags & mask) && consider(item.id)) return bestIndex;
    }
    _grid.WalkRay(origin, dir, 0.0f, best.distance, mask, [&](const std::vector<SpatialGrid::Item>& items, float tExit) {
        for (const SpatialGrid::Item& item : items) {
            if ((item.tags & mask) && consider(item.id)) return true;
        }
        // Shapes found only in later cells are hit no nearer than this cell's exit. With the exit
        // at 4, a best hit at 3.2 ends the walk; a hit at 4.5 on a shape reaching into the next
        // cell does not, as that cell may hold one at 4.1.
        return bestIndex != kNoShape && best.distance <= tExit;
    });
    return bestIndex;
}

bool CollisionWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, WorldRaycastHit& hit,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    glm::vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return false;
    RayContact best;
    const std::uint32_t bestIndex = CastRay<false>(origin, dir, maxDistance, layerMask, triggers, best);
    // On a miss, hit keeps whatever the caller had in it.
    if (bestIndex == kNoShape) return false;
    hit.distance = best.distance;
    hit.normal = best.normal;
    // The direction has unit length here, so the distance is in world units even if the caller's
    // direction was longer.
    hit.point = origin + dir * best.distance;
    hit.shape = {bestIndex, _shapes[bestIndex].generation};
    hit.userId = _shapes[bestIndex].settings.userId;
    return true;
}

bool CollisionWorld::RaycastAny(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) const {
    glm::vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return false;
    RayContact any;
    return CastRay<true>(origin, dir, maxDistance, layerMask, triggers, any) != kNoShape;
}

void CollisionWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<WorldRaycastHit>& hits,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    hits.clear();
    glm::vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return;
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                             : triggers == QueryTriggerInteraction::Collide;
    const auto mask = static_cast<std::uint32_t>(layerMask);
    if ((mask & _presentLayers) == 0) return;
    const std::uint32_t stamp = NextStamp();
    auto consider = [&](std::uint32_t index) {
        Hot& h = _hot[index];
        // A shape spanning several cells turns up once for each of them; the stamp keeps it from
        // being listed twice. CastRay can do without, since it keeps a single hit.
        if (h.stamp == stamp) return;
        h.stamp = stamp;
        if (!hitTriggers && h.trigger != 0) return;
        RayContact c;
        if (!RayTest(index, origin, dir, maxDistance, c)) return;
        hits.push_back({origin + dir * c.distance, c.normal, c.distance, {index, _shapes[index].generation},
                        _shapes[index].settings.userId});
    };
    for (const SpatialGrid::Item& item : _oversize) {
        if (item.tags & mask) consider(item.id);
    }
    _grid.WalkRay(origin, dir, 0.0f, maxDistance, mask, [&](const std::vector<SpatialGrid::Item>& items, float) {
        for (const SpatialGrid::Item& item : items) {
            if (item.tags & mask) consider(item.id);
        }
        // Never stops early: every hit is wanted, and the limit stays at maxDistance.
        return false;
    });
    std::sort(hits.begin(), hits.end(), [this](const WorldRaycastHit& a, const WorldRaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return _hot[a.shape.index].serial < _hot[b.shape.index].serial;
    });
}

bool CollisionWorld::ShapesOverlap(std::uint32_t ai, std::uint32_t bi) const {
    const Geometry& a = _geometry[ai];
    const Geometry& b = _geometry[bi];
    const bool aBox = a.radius < 0.0f;
    const bool bBox = b.radius < 0.0f;
    // A mixed pair is always tested from the box's side, whichever shape comes first.
    if (aBox) {
        if (bBox) return a.box.Overlaps(b.box);
        return a.box.Overlaps(platform::Sphere{b.box.center, b.radius});
    }
    const platform::Sphere sa{a.box.center, a.radius};
    if (bBox) return b.box.Overlaps(sa);
    return sa.Overlaps(platform::Sphere{b.box.center, b.radius});
}

// t is an enabled trigger and o an enabled shape other than t; each pair is found once: from its
// trigger, or from the earlier trigger of two.
bool CollisionWorld::PairAllowed(const Hot& t, const Hot& o) const {
    // With triggers of serials 3 and 8, the search from 8 drops the pair and the search from 3
    // keeps it. A partner that is no trigger runs no search of its own, so it is accepted whatever
    // its serial.
    if (o.trigger != 0 && o.serial < t.serial) return false;
    // Body 0 means no body, so two shapes without one can still overlap.
    if (t.body != 0 && t.body == o.body) return false;
    return (_layerIgnore[t.layer] >> o.layer & 1u) == 0;
}

void CollisionWorld::AddPair(std::uint32_t i, std::uint32_t j) {
    // The earlier shape goes first whichever side found the pair. Step matches pairs between steps
    // by these two serials, so the same pair must always be written the same way round.
    if (_hot[i].serial > _hot[j].serial) std::swap(i, j);
    const Shape& a = _shapes[i];
    const Shape& b = _shapes[j];
    _current.push_back({_hot[i].serial, _hot[j].serial, a.epoch, b.epoch, {i, a.generation}, {j, b.generation},
                        a.settings.userId, b.settings.userId});
}

void CollisionWorld::CollectPairs(std::uint32_t ti) {
    const Shape& t = _shapes[ti];
    const std::uint32_t stamp = NextStamp();
    // Marks the trigger as visited by its own search, so it never pairs with itself.
    _hot[ti].stamp = stamp;
    const Hot th = _hot[ti];
    // Layers set to ignore the trigger's are passed over on the cell's and the item's tags, before
    // any shape record is read: a crowd on such a layer then costs one test per cell.
    const std::uint32_t wanted = ~_layerIgnore[th.layer];
    auto consider = [&](std::uint32_t oi) {
        Hot& h = _hot[oi];
        if (h.stamp == stamp) return;
        h.stamp = stamp;
        if ((h.layerBit & wanted) == 0 || !th.bounds.Overlaps(h.bounds) || !PairAllowed(th, h)) return;
        if (ShapesOverlap(ti, oi)) AddPair(ti, oi);
    };
    for (const SpatialGrid::Item& item : _oversize)
        if (item.tags & wanted) consider(item.id);
    if (t.inGrid) {
        const SpatialGrid::CellRange& r = t.cells;
        for (int z = r.lo.z; z <= r.hi.z; ++z) {
            for (int y = r.lo.y; y <= r.hi.y; ++y) {
                for (int x = r.lo.x; x <= r.hi.x; ++x) {
                    if (const auto* items = _grid.Items({x, y, z}, wanted)) {
                        for (const SpatialGrid::Item& item : *items)
                            if (item.tags & wanted) consider(item.id);
                    }
                }
            }
        }
    } else {
        // Too big to bucket: no cell list to follow, so look at every shape.
        for (std::uint32_t oi = 0; oi < _shapes.size(); ++oi) consider(oi);
    }
}

std::span<const TriggerEvent> CollisionWorld::Step() {
    _current.clear();
    for (std::uint32_t i = 0; i < _shapes.size(); ++i) {
        if (_hot[i].layerBit != 0 && _hot[i].trigger != 0) CollectPairs(i);
    }
    const auto byOrder = [](const PairRecord& x, const PairRecord& y) {
        return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
    };
    // The merge below walks both lists in step and relies on each being sorted in this order;
    // _previous is the sorted list of the last Step.
    std::sort(_current.begin(), _current.end(), byOrder);

    _events.clear();
    _enters.clear();
    const auto event = [](TriggerPhase phase, const PairRecord& p) {
        return TriggerEvent{phase, p.a, p.b, p.userA, p.userB};
    };
    std::size_t i = 0;
    std::size_t j = 0;
    // Previous pairs (1,4), (2,5) against current (2,5), (3,6) give an exit for (1,4), nothing for
    // (2,5) and an enter for (3,6). Exits go straight to _events and enters wait aside, so that
    // all exits come first.
    while (i < _previous.size() || j < _current.size()) {
        if (j == _current.size() || (i < _previous.size() && byOrder(_previous[i], _current[j]))) {
            _events.push_back(event(TriggerPhase::Exit, _previous[i++]));
        } else if (i == _previous.size() || byOrder(_current[j], _previous[i])) {
            _enters.push_back(event(TriggerPhase::Enter, _current[j++]));
        } else {
            const PairRecord& p = _previous[i++];
            const PairRecord& c = _current[j++];
            // The pair overlaps in both steps, but one of its shapes was disabled and enabled in
            // between, so it is reported as ended and begun again.
            if (p.epochA != c.epochA || p.epochB != c.epochB) {
                _events.push_back(event(TriggerPhase::Exit, p));
                _enters.push_back(event(TriggerPhase::Enter, c));
            }
        }
    }
    _events.insert(_events.end(), _enters.begin(), _enters.end());
    // This step's pairs become the ones to compare with next time; the old array is kept for its
    // storage and cleared at the next Step.
    std::swap(_previous, _current);

    _overlapHandles.clear();
    for (const PairRecord& p : _previous) _overlapHandles.emplace_back(p.a, p.b);

    // Must follow the merge: the exits of these shapes have been written by now, so their slots
    // can take new shapes.
    for (std::uint32_t index : _pendingFree) {
        Shape& s = _shapes[index];
        s.state = SlotState::Free;
        // The new generation makes every handle to the removed shape fail. On overflow 0 is
        // skipped, so no slot ever has generation 0.
        if (++s.generation == 0) s.generation = 1;
        --_liveCount;
        _free.push_back(index);
    }
    _pendingFree.clear();
    return _events;
}

}  // namespace platform
