/*
 * Keeps 2D boxes and circles in a slot array and finds which of them contain a point by walking
 * every slot. Callers hold an index plus a generation, and each setter resolves that pair through
 * Live before it writes, so a handle to a removed shape is refused. Removal only frees the slot
 * for a later add, so slot order says nothing about age and both point queries go by serial
 * instead. No query result is cached, so a change shows in the next query.
 */
#include "platform/physics/collision_world_2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/app/debug.h"

namespace platform {
namespace {

bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

ShapeHandle CollisionWorld2D::AddBox(const glm::vec2& center, const glm::vec2& size, float angleDegrees,
                              const Settings& settings) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees)) {
        Debug::LogError("CollisionWorld2D: box with a non-finite value not added");
        return {};
    }
    Shape s;
    s.isBox = true;
    s.center = center;
    // A negative size counts by its magnitude: (-4, 2) gives half extents (2, 1).
    s.half = glm::abs(size) * 0.5f;
    const float a = glm::radians(angleDegrees);
    // The angle is kept as a unit vector so Contains needs no trigonometry; 90 degrees gives about
    // (0, 1).
    s.axisX = {std::cos(a), std::sin(a)};
    s.settings = settings;
    return Add(s);
}

ShapeHandle CollisionWorld2D::AddCircle(const glm::vec2& center, float radius, const Settings& settings) {
    if (!Finite(center) || !std::isfinite(radius)) {
        Debug::LogError("CollisionWorld2D: circle with a non-finite value not added");
        return {};
    }
    Shape s;
    s.isBox = false;
    s.center = center;
    s.radius = std::abs(radius);
    s.settings = settings;
    return Add(s);
}

// Shared end of AddBox and AddCircle. A bad layer falls back to 0 here, while SetLayer refuses it;
// either way the stored layer stays a valid shift count for the queries.
ShapeHandle CollisionWorld2D::Add(const Shape& shape) {
    Shape s = shape;
    if (!ValidLayer(s.settings.layer)) {
        Debug::LogError("CollisionWorld2D: layer " + std::to_string(s.settings.layer) + " is outside 0-31, using 0");
        s.settings.layer = 0;
    }
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
        // Remove has already raised this slot's generation. Without carrying it over, the
        // assignment below would reset it to 1 and old handles could match again.
        s.generation = _shapes[index].generation;
    } else {
        index = static_cast<std::uint32_t>(_shapes.size());
        _shapes.emplace_back();
    }
    s.live = true;
    s.serial = _nextSerial++;
    _shapes[index] = s;
    return {index, s.generation};
}

// The result points into _shapes, so it must not be kept across an add, which may reallocate the
// vector.
CollisionWorld2D::Shape* CollisionWorld2D::Live(ShapeHandle h, const char* operation) {
    if (h.index < _shapes.size() && _shapes[h.index].live && _shapes[h.index].generation == h.generation) {
        return &_shapes[h.index];
    }
    Debug::LogError(std::string("CollisionWorld2D: ") + operation + " on an unknown or removed shape");
    return nullptr;
}

// Same test as Live but silent, so a stale handle can be probed without an error line.
bool CollisionWorld2D::IsValid(ShapeHandle h) const {
    return h.index < _shapes.size() && _shapes[h.index].live && _shapes[h.index].generation == h.generation;
}

std::uint64_t CollisionWorld2D::UserId(ShapeHandle h) const { return IsValid(h) ? _shapes[h.index].settings.userId : 0; }

bool CollisionWorld2D::SetBox(ShapeHandle h, const glm::vec2& center, const glm::vec2& size, float angleDegrees) {
    Shape* s = Live(h, "SetBox");
    if (!s) return false;
    if (!s->isBox) {
        Debug::LogError("CollisionWorld2D: SetBox on a circle");
        return false;
    }
    // Checked before the first write, so a refused call leaves the old box whole.
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees)) {
        Debug::LogWarning("CollisionWorld2D: non-finite box refused");
        return false;
    }
    s->center = center;
    s->half = glm::abs(size) * 0.5f;
    const float a = glm::radians(angleDegrees);
    s->axisX = {std::cos(a), std::sin(a)};
    return true;
}

bool CollisionWorld2D::SetCircle(ShapeHandle h, const glm::vec2& center, float radius) {
    Shape* s = Live(h, "SetCircle");
    if (!s) return false;
    if (s->isBox) {
        Debug::LogError("CollisionWorld2D: SetCircle on a box");
        return false;
    }
    if (!Finite(center) || !std::isfinite(radius)) {
        Debug::LogWarning("CollisionWorld2D: non-finite circle refused");
        return false;
    }
    s->center = center;
    s->radius = std::abs(radius);
    return true;
}

bool CollisionWorld2D::SetEnabled(ShapeHandle h, bool enabled) {
    Shape* s = Live(h, "SetEnabled");
    if (!s) return false;
    s->settings.enabled = enabled;
    return true;
}

bool CollisionWorld2D::SetLayer(ShapeHandle h, int layer) {
    Shape* s = Live(h, "SetLayer");
    if (!s) return false;
    if (!ValidLayer(layer)) {
        Debug::LogError("CollisionWorld2D: layer " + std::to_string(layer) + " is outside 0-31");
        return false;
    }
    s->settings.layer = layer;
    return true;
}

bool CollisionWorld2D::SetTrigger(ShapeHandle h, bool isTrigger) {
    Shape* s = Live(h, "SetTrigger");
    if (!s) return false;
    s->settings.isTrigger = isTrigger;
    return true;
}

bool CollisionWorld2D::Remove(ShapeHandle h) {
    Shape* s = Live(h, "Remove");
    if (!s) return false;
    s->live = false;
    // Raising the generation makes handles already given out stop matching. On wrap-around 0 is
    // skipped, so no live shape carries generation 0.
    if (++s->generation == 0) s->generation = 1;
    _free.push_back(h.index);
    return true;
}

// Circles compare squared lengths: offset (3, 4) with radius 5 gives 25 <= 25, inside. Boxes
// project the offset onto their own two axes and compare with the half extents.
bool CollisionWorld2D::Contains(const Shape& s, const glm::vec2& p) const {
    const glm::vec2 d = p - s.center;
    if (!s.isBox) return glm::dot(d, d) <= s.radius * s.radius;
    const glm::vec2 axisY{-s.axisX.y, s.axisX.x};
    // A little slack so a point on an edge of a turned box still counts despite rounding.
    constexpr float kEdge = 1e-5f;
    return std::abs(glm::dot(d, s.axisX)) <= s.half.x + kEdge && std::abs(glm::dot(d, axisY)) <= s.half.y + kEdge;
}

void CollisionWorld2D::OverlapPointAll(const glm::vec2& point, std::vector<ShapeHandle>& out, int layerMask) const {
    // Cleared before the point is checked, so a non-finite point yields an empty list, not old
    // results.
    out.clear();
    if (!Finite(point)) return;
    std::vector<std::pair<std::uint64_t, ShapeHandle>> found;
    for (std::uint32_t i = 0; i < _shapes.size(); ++i) {
        const Shape& s = _shapes[i];
        if (!s.live || !s.settings.enabled || (!queriesHitTriggers && s.settings.isTrigger)) continue;
        // The shift binds tighter than &, so this reads the layer's bit: mask 5 keeps layers 0 and
        // 2 and skips layer 1.
        if ((static_cast<unsigned>(layerMask) >> s.settings.layer & 1u) == 0) continue;
        if (Contains(s, point)) found.emplace_back(s.serial, ShapeHandle{i, s.generation});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& f : found) out.push_back(f.second);
}

// Gives the shape OverlapPointAll would list first, without building or sorting a list.
ShapeHandle CollisionWorld2D::OverlapPoint(const glm::vec2& point, int layerMask) const {
    if (!Finite(point)) return {};
    const Shape* best = nullptr;
    ShapeHandle handle;
    for (std::uint32_t i = 0; i < _shapes.size(); ++i) {
        const Shape& s = _shapes[i];
        if (!s.live || !s.settings.enabled || (!queriesHitTriggers && s.settings.isTrigger)) continue;
        if ((static_cast<unsigned>(layerMask) >> s.settings.layer & 1u) == 0) continue;
        // The serial test comes first to spare the geometry test for younger shapes. If reused
        // slot 0 holds serial 7 and slot 1 serial 2, slot 1 wins.
        if ((!best || s.serial < best->serial) && Contains(s, point)) {
            best = &s;
            handle = {i, s.generation};
        }
    }
    return handle;
}

}  // namespace platform
