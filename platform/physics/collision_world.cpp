/*
 * Stores boxes and spheres in reusable slots and answers rays and trigger overlaps over them. Each
 * live shape sits either in the cells of a SpatialGrid or, when too big, in the oversize list;
 * Rebucket keeps that true after a change of pose, size or layer. Beside each slot a small Hot
 * record holds bounds, layer bit and trigger flag, so queries can reject a shape without reading
 * it in full. Step compares the current trigger pairs with those of the step before to produce
 * events, and only then frees the slots of removed shapes.
 */
#include "platform/physics/collision_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/app/debug.h"

namespace platform {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A zero quaternion cannot be normalised; identity is the only sensible reading of it.
glm::quat SafeRotation(const glm::quat& q) {
    const float len = glm::length(q);
    if (len < 1e-6f) {
        Debug::LogWarning("CollisionWorld: zero rotation, using identity");
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // Box maths is handed a unit quaternion, so a drifted or scaled one is accepted: (2, 0, 0, 0)
    // has length 2 and becomes the identity.
    return q / len;
}

// Layers become bit shifts in a 32-bit mask and indices into _layerIgnore, so one outside the
// range must not get past this check.
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

CollisionWorld::CollisionWorld(float cellSize) : _grid(cellSize) {}

ShapeHandle CollisionWorld::AddBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents,
                                   const ShapeSettings& settings) {
    if (!Finite(center) || !Finite(rotation) || !Finite(halfExtents)) {
        Debug::LogError("CollisionWorld: box with a non-finite value not added");
        return {};
    }
    return AddShape(ShapeKind::Box, OrientedBox::FromPose(center, SafeRotation(rotation), halfExtents), 0.0f,
                    settings);
}

ShapeHandle CollisionWorld::AddSphere(const glm::vec3& center, float radius, const ShapeSettings& settings) {
    if (!Finite(center) || !std::isfinite(radius)) {
        Debug::LogError("CollisionWorld: sphere with a non-finite value not added");
        return {};
    }
    OrientedBox box;
    box.center = center;
    return AddShape(ShapeKind::Sphere, box, std::abs(radius), settings);
}

ShapeHandle CollisionWorld::AddShape(ShapeKind kind, const OrientedBox& box, float radius,
                                     const ShapeSettings& settings) {
    ShapeSettings s = settings;
    if (!ValidLayer(s.layer)) {
        Debug::LogError("CollisionWorld: layer " + std::to_string(s.layer) + " is outside 0-31, using 0");
        s.layer = 0;
    }
    std::uint32_t index;
    // _shapes and _hot share one index, so they grow together. A freed slot is taken first, and
    // the Shape reference is fetched only after any growth, which may move the slots.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_shapes.size());
        _shapes.emplace_back();
        _hot.emplace_back();
    }
    Shape& shape = _shapes[index];
    shape.box = box;
    shape.radius = radius;
    shape.kind = kind;
    shape.state = SlotState::Live;
    shape.settings = s;
    // Serials follow the order of adding and are not reused with the slot, so ties between equal
    // hits and the order of events do not depend on which slot a shape got.
    shape.serial = _nextSerial++;
    shape.epoch = 0;
    shape.inGrid = false;
    shape.oversize = false;
    _hot[index].stamp = 0;
    ++_liveCount;
    Rebucket(index);
    return {index, shape.generation};
}

// A handle is good only while its slot is live and of the same generation: after slot 3 goes from
// generation 1 to 2, the handle {3, 1} no longer matches. Calls that change a shape come through
// here and log a stale handle; getters use LiveConst, which stays silent.
CollisionWorld::Shape* CollisionWorld::Live(ShapeHandle h, const char* operation) {
    if (h.index < _shapes.size() && _shapes[h.index].generation == h.generation &&
        _shapes[h.index].state == SlotState::Live) {
        return &_shapes[h.index];
    }
    Debug::LogError(std::string("CollisionWorld: ") + operation + " on an unknown or removed shape");
    return nullptr;
}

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
    s->state = SlotState::Removed;
    // With the state changed, this clears the layer bit, so rays and pair collection skip the slot
    // until it is reused.
    RefreshHot(h.index);
    // The slot is reused only after the next Step has reported the shape's exits.
    _pendingFree.push_back(h.index);
    return true;
}

void CollisionWorld::Unbucket(std::uint32_t index) {
    Shape& s = _shapes[index];
    if (s.inGrid) {
        // s.cells must still be the range used at insertion, which is why Rebucket stores the new
        // one only after calling this.
        _grid.Erase(index, s.cells);
        s.inGrid = false;
    }
    if (s.oversize) {
        const auto it = std::find(_oversize.begin(), _oversize.end(), index);
        *it = _oversize.back();
        _oversize.pop_back();
        s.oversize = false;
    }
}

void CollisionWorld::RefreshHot(std::uint32_t index) {
    const Shape& s = _shapes[index];
    Hot& h = _hot[index];
    // A zero bit matches no mask, so a disabled or removed shape drops out of queries, while a
    // disabled one keeps its cells. Layer 5 gives 1 << 5 = 32.
    h.layerBit = s.state == SlotState::Live && s.settings.enabled ? 1u << s.settings.layer : 0u;
    h.trigger = s.settings.isTrigger ? 1u : 0u;
}

void CollisionWorld::Rebucket(std::uint32_t index) {
    Shape& s = _shapes[index];
    Hot& hot = _hot[index];
    hot.bounds = s.kind == ShapeKind::Box ? s.box.Bounds() : platform::Sphere{s.box.center, s.radius}.Bounds();
    RefreshHot(index);
    SpatialGrid::CellRange range;
    if (_grid.RangeOf(hot.bounds, range)) {
        // Most moves stay within the same cells: nothing to do then.
        if (s.inGrid && range == s.cells) return;
        Unbucket(index);
        _grid.Insert(index, 1u << s.settings.layer, range);
        s.cells = range;
        s.inGrid = true;
    } else if (!s.oversize) {
        // Leaves any cells held while the shape was smaller. A shape already in the list needs
        // nothing more, as the list holds just its index and the new bounds are in _hot.
        Unbucket(index);
        _oversize.push_back(index);
        s.oversize = true;
    }
}

bool CollisionWorld::SetPose(ShapeHandle h, const glm::vec3& center, const glm::quat& rotation) {
    Shape* s = Live(h, "SetPose");
    if (!s) return false;
    if (!Finite(center) || !Finite(rotation)) {
        Debug::LogWarning("CollisionWorld: non-finite pose refused");
        return false;
    }
    if (s->kind == ShapeKind::Box) {
        s->box = OrientedBox::FromPose(center, SafeRotation(rotation), s->box.halfExtents);
    } else {
        s->box.center = center;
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
    s->box = OrientedBox::FromPose(center, SafeRotation(rotation), halfExtents);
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
    s->box.center = center;
    s->radius = std::abs(radius);
    Rebucket(h.index);
    return true;
}

bool CollisionWorld::SetEnabled(ShapeHandle h, bool enabled) {
    Shape* s = Live(h, "SetEnabled");
    if (!s) return false;
    // Counts each switch from off to on, so Step can tell that a pair was broken between two steps
    // even though it overlaps at both. Enabling an enabled shape leaves the count alone.
    if (enabled && !s->settings.enabled) ++s->epoch;
    s->settings.enabled = enabled;
    RefreshHot(h.index);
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
        // Left in place, the item would keep its old layer tag, because Rebucket returns early
        // when the cell range is the same.
        Unbucket(h.index);  // the grid tags items by layer
        Rebucket(h.index);
    }
    return true;
}

bool CollisionWorld::SetTrigger(ShapeHandle h, bool isTrigger) {
    Shape* s = Live(h, "SetTrigger");
    if (!s) return false;
    s->settings.isTrigger = isTrigger;
    RefreshHot(h.index);
    return true;
}

bool CollisionWorld::SetUserId(ShapeHandle h, std::uint64_t userId) {
    Shape* s = Live(h, "SetUserId");
    if (!s) return false;
    s->settings.userId = userId;
    return true;
}

bool CollisionWorld::SetBody(ShapeHandle h, std::uint64_t body) {
    Shape* s = Live(h, "SetBody");
    if (!s) return false;
    s->settings.body = body;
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
    return s && s->kind == ShapeKind::Box ? s->box : OrientedBox{};
}

platform::Sphere CollisionWorld::SphereOf(ShapeHandle h) const {
    const Shape* s = LiveConst(h);
    return s && s->kind == ShapeKind::Sphere ? platform::Sphere{s->box.center, s->radius} : platform::Sphere{};
}

void CollisionWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("CollisionWorld: IgnoreLayerCollision with a layer outside 0-31");
        return;
    }
    if (ignore) {
        // Both rows are kept alike, so PairAllowed can read either one: for layers 2 and 5, row 2
        // gains 1 << 5 = 32 and row 5 gains 1 << 2 = 4. Rays do not consult this table.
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
    // A fresh stamp unmarks all shapes at once without a loop. When the counter wraps to 0 the old
    // marks are cleared, or one left from long ago could equal a new stamp and hide its shape. The
    // const queries write these marks, so two of them must not run at the same time.
    if (++_stamp == 0) {
        for (Hot& h : _hot) h.stamp = 0;
        _stamp = 1;
    }
    return _stamp;
}

bool CollisionWorld::RayTest(const Shape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                             RayContact& out) const {
    if (s.kind == ShapeKind::Box) return s.box.Raycast(origin, dir, maxDistance, out);
    return platform::Sphere{s.box.center, s.radius}.Raycast(origin, dir, maxDistance, out);
}

bool CollisionWorld::PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                glm::vec3& unitDir) const {
    // Only NaN is refused for the distance, so an infinite ray is allowed; a negative one misses
    // without a warning.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Debug::LogWarning("CollisionWorld: ray with a non-finite value misses");
        return false;
    }
    const float len = glm::length(direction);
    if (len <= 0.0f) {
        Debug::LogWarning("CollisionWorld: ray with a zero direction misses");
        return false;
    }
    if (maxDistance < 0.0f) return false;
    unitDir = direction / len;
    return true;
}

bool CollisionWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, WorldRaycastHit& hit,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    glm::vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return false;
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                             : triggers == QueryTriggerInteraction::Collide;
    const std::uint32_t stamp = NextStamp();
    const Shape* best = nullptr;
    std::uint32_t bestIndex = 0;
    RayContact bestContact;
    bestContact.distance = maxDistance;

    const auto mask = static_cast<std::uint32_t>(layerMask);
    const std::uint32_t noTriggers = hitTriggers ? 0u : 1u;
    // A shape may be listed in several cells; the stamp lets it be tested once. The Hot record
    // filters by layer and trigger first, and the best distance so far limits the exact test. At
    // equal distance the shape added earlier wins, whatever order the cells come in.
    auto consider = [&](std::uint32_t index) {
        Hot& h = _hot[index];
        if (h.stamp == stamp) return;
        h.stamp = stamp;
        if ((h.layerBit & mask) == 0 || (h.trigger & noTriggers) != 0) return;
        const Shape& s = _shapes[index];
        RayContact c;
        if (!RayTest(s, origin, dir, bestContact.distance, c)) return;
        if (best && (c.distance > bestContact.distance ||
                     (c.distance == bestContact.distance && s.serial > best->serial))) {
            return;
        }
        best = &s;
        bestIndex = index;
        bestContact = c;
    };

    // Oversize shapes are in no cell, so they are tested apart; a near hit here also shortens the
    // walk.
    for (std::uint32_t index : _oversize) consider(index);
    _grid.WalkRay(origin, dir, 0.0f, bestContact.distance, mask,
                  [&](const std::vector<SpatialGrid::Item>& items, float tExit) {
                      for (const SpatialGrid::Item& item : items) {
                          if (item.tags & mask) consider(item.id);
                      }
                      // A shape is tested whole from the first cell that lists it, so its contact
                      // may lie in a later cell. With the cell left at 4 and a contact at 6, the
                      // walk goes on, since another shape could be hit at 5; a contact at 3 ends
                      // it.
                      return best != nullptr && bestContact.distance <= tExit;
                  });
    if (!best) return false;
    hit.distance = bestContact.distance;
    hit.normal = bestContact.normal;
    hit.point = origin + dir * bestContact.distance;
    hit.shape = {bestIndex, best->generation};
    hit.userId = best->settings.userId;
    return true;
}

void CollisionWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<WorldRaycastHit>& hits,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    hits.clear();
    glm::vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return;
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                             : triggers == QueryTriggerInteraction::Collide;
    const std::uint32_t stamp = NextStamp();
    std::vector<std::uint64_t> serials;
    const auto mask = static_cast<std::uint32_t>(layerMask);
    const std::uint32_t noTriggers = hitTriggers ? 0u : 1u;
    auto consider = [&](std::uint32_t index) {
        Hot& h = _hot[index];
        if (h.stamp == stamp) return;
        h.stamp = stamp;
        if ((h.layerBit & mask) == 0 || (h.trigger & noTriggers) != 0) return;
        const Shape& s = _shapes[index];
        RayContact c;
        // Each shape is tested against the full distance, and the walk below never asks to stop
        // early, as farther hits count too.
        if (!RayTest(s, origin, dir, maxDistance, c)) return;
        hits.push_back({origin + dir * c.distance, c.normal, c.distance, {index, s.generation}, s.settings.userId});
    };
    for (std::uint32_t index : _oversize) consider(index);
    _grid.WalkRay(origin, dir, 0.0f, maxDistance, mask, [&](const std::vector<SpatialGrid::Item>& items, float) {
        for (const SpatialGrid::Item& item : items) {
            if (item.tags & mask) consider(item.id);
        }
        return false;
    });
    std::sort(hits.begin(), hits.end(), [this](const WorldRaycastHit& a, const WorldRaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return _shapes[a.shape.index].serial < _shapes[b.shape.index].serial;
    });
}

bool CollisionWorld::ShapesOverlap(const Shape& a, const Shape& b) const {
    // A mixed pair goes through the box's test whichever side the box is on.
    if (a.kind == ShapeKind::Box) {
        if (b.kind == ShapeKind::Box) return a.box.Overlaps(b.box);
        return a.box.Overlaps(platform::Sphere{b.box.center, b.radius});
    }
    const platform::Sphere sa{a.box.center, a.radius};
    if (b.kind == ShapeKind::Box) return b.box.Overlaps(sa);
    return sa.Overlaps(platform::Sphere{b.box.center, b.radius});
}

// t is an enabled trigger; each pair is found once: from its trigger, or from the earlier trigger of two.
bool CollisionWorld::PairAllowed(const Shape& t, const Shape& o) const {
    if (&t == &o || o.state != SlotState::Live || !o.settings.enabled) return false;
    // Of two triggers with serials 4 and 9, the search from 4 keeps the pair and the one from 9
    // drops it. A solid partner is kept whatever its serial.
    if (o.settings.isTrigger && o.serial < t.serial) return false;
    // Body 0 means no body, so two shapes without one can still pair; shapes of the same body do
    // not.
    if (t.settings.body != 0 && t.settings.body == o.settings.body) return false;
    return (_layerIgnore[t.settings.layer] >> o.settings.layer & 1u) == 0;
}

void CollisionWorld::AddPair(std::uint32_t i, std::uint32_t j) {
    const Shape* a = &_shapes[i];
    const Shape* b = &_shapes[j];
    // The lower serial goes first, so a pair has the same key in each step: a trigger 9 finding a
    // solid 4 is stored as (4, 9). Handles and user ids are copied, so an exit can still be
    // reported after the shape is removed.
    if (a->serial > b->serial) {
        std::swap(a, b);
        std::swap(i, j);
    }
    _current.push_back({a->serial, b->serial, a->epoch, b->epoch, {i, a->generation}, {j, b->generation},
                        a->settings.userId, b->settings.userId});
}

void CollisionWorld::CollectPairs(std::uint32_t ti) {
    const Shape& t = _shapes[ti];
    const std::uint32_t stamp = NextStamp();
    _hot[ti].stamp = stamp;
    const Aabb bounds = _hot[ti].bounds;
    auto consider = [&](std::uint32_t oi) {
        Hot& h = _hot[oi];
        if (h.stamp == stamp) return;
        h.stamp = stamp;
        if (h.layerBit == 0 || !bounds.Overlaps(h.bounds)) return;
        const Shape& o = _shapes[oi];
        if (PairAllowed(t, o) && ShapesOverlap(t, o)) AddPair(ti, oi);
    };
    for (std::uint32_t oi : _oversize) consider(oi);
    if (t.inGrid) {
        const SpatialGrid::CellRange& r = t.cells;
        for (int z = r.lo.z; z <= r.hi.z; ++z) {
            for (int y = r.lo.y; y <= r.hi.y; ++y) {
                for (int x = r.lo.x; x <= r.hi.x; ++x) {
                    if (const auto* items = _grid.Items({x, y, z})) {
                        for (const SpatialGrid::Item& item : *items) consider(item.id);
                    }
                }
            }
        }
    } else {
        // Too big to bucket: no cell list to follow, so look at every shape.
        for (std::uint32_t oi = 0; oi < _shapes.size(); ++oi) consider(oi);
    }
}

// Finds the current pairs, reports what changed since the last call and then recycles removed
// slots. Removed shapes are no longer paired, so their old pairs come out as exits. The returned
// span views _events and holds only until the next Step.
std::span<const TriggerEvent> CollisionWorld::Step() {
    _current.clear();
    for (std::uint32_t i = 0; i < _shapes.size(); ++i) {
        const Shape& s = _shapes[i];
        if (s.state == SlotState::Live && s.settings.enabled && s.settings.isTrigger) CollectPairs(i);
    }
    const auto byOrder = [](const PairRecord& x, const PairRecord& y) {
        return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
    };
    std::sort(_current.begin(), _current.end(), byOrder);

    _events.clear();
    _enters.clear();
    const auto event = [](TriggerPhase phase, const PairRecord& p) {
        return TriggerEvent{phase, p.a, p.b, p.userA, p.userB};
    };
    std::size_t i = 0;
    std::size_t j = 0;
    // Both lists are sorted by the same key, so one pass compares them. With previous (1,2), (1,5)
    // and current (1,2), (3,4), the pair (1,2) gives nothing, (1,5) exits and (3,4) enters.
    while (i < _previous.size() || j < _current.size()) {
        if (j == _current.size() || (i < _previous.size() && byOrder(_previous[i], _current[j]))) {
            _events.push_back(event(TriggerPhase::Exit, _previous[i++]));
        } else if (i == _previous.size() || byOrder(_current[j], _previous[i])) {
            _enters.push_back(event(TriggerPhase::Enter, _current[j++]));
        } else {
            const PairRecord& p = _previous[i++];
            const PairRecord& c = _current[j++];
            // A shape was switched off and on between the steps, so the lasting pair is reported
            // as an exit and a new enter.
            if (p.epochA != c.epochA || p.epochB != c.epochB) {
                _events.push_back(event(TriggerPhase::Exit, p));
                _enters.push_back(event(TriggerPhase::Enter, c));
            }
        }
    }
    // Enters are gathered apart so that all exits are reported first, even those found late in the
    // merge.
    _events.insert(_events.end(), _enters.begin(), _enters.end());
    std::swap(_previous, _current);

    _overlapHandles.clear();
    for (const PairRecord& p : _previous) _overlapHandles.emplace_back(p.a, p.b);

    for (std::uint32_t index : _pendingFree) {
        Shape& s = _shapes[index];
        s.state = SlotState::Free;
        // The new generation makes handles to the removed shape stale before the slot is handed
        // out again; a wrap skips 0.
        if (++s.generation == 0) s.generation = 1;
        --_liveCount;
        _free.push_back(index);
    }
    _pendingFree.clear();
    return _events;
}

}  // namespace platform
