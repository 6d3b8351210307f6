#pragma once
// Uniform hashed grid over world space: the broadphase of the collision world.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/aabb.h"

namespace platform {

/// Buckets item ids by the cells their bounds cover. Cells are hashed, so the world has no
/// fixed extent; items too large or too far out to bucket are the caller's to keep elsewhere.
/// While the filled cells span a modest box, a dense index over that box answers lookups instead.
class SpatialGrid {
public:
    struct CellRange {
        glm::ivec3 lo{0};
        glm::ivec3 hi{-1};
        bool operator==(const CellRange&) const = default;
    };

    /// An id with a tag bit set (a layer, for the world); cells keep the union of their tags so a
    /// query can pass over cells holding nothing it wants.
    struct Item {
        std::uint32_t id;
        std::uint32_t tags;
    };
    struct Cell {
        std::vector<Item> items;
        std::uint32_t tags = 0;
    };

    /// cellSize must be positive; anything else falls back to 1.
    explicit SpatialGrid(float cellSize = 2.0f);

    float CellSize() const { return _cellSize; }
    /// The cells covering the bounds; false when they are too many or too far from the origin.
    bool RangeOf(const Aabb& bounds, CellRange& out) const;
    void Insert(std::uint32_t id, std::uint32_t tags, const CellRange& range);
    /// Removes an id inserted with the same range.
    void Erase(std::uint32_t id, const CellRange& range);
    /// Items of one cell; null when it holds none sharing a tag with tagMask. Valid until the next
    /// Insert or Erase.
    const std::vector<Item>* Items(const glm::ivec3& cell, std::uint32_t tagMask = ~0u) const;

    /// Visits every cell the ray passes within [tMin, tMax] that holds an item sharing a tag with
    /// tagMask: visit(const std::vector<Item>& items, float tExit) returns true to stop. Cells come
    /// in order along the ray with the distance at which it leaves each, except that a short
    /// finite ray may get the few cells around it in any order with tExit -infinity.
    template <class Visit>
    void WalkRay(const glm::vec3& origin, const glm::vec3& unitDir, float tMin, float tMax, std::uint32_t tagMask,
                 Visit&& visit) const;

    /// Number of cells that hold nothing but still take a table slot; for compaction checks.
    std::size_t EmptyCellCount() const { return _emptyCells; }
    std::size_t CellCount() const { return _cells.size(); }
    /// Whether lookups go through the dense index; for tests of the fallback.
    bool IsDense() const { return _denseOn; }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t cell = kNone;
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;

    static std::uint64_t Key(const glm::ivec3& c);
    // floor() for values known to fit an int; the library call is the walk's dearest step.
    static int FloorToInt(float v) {
        const int i = static_cast<int>(v);
        return v < static_cast<float>(i) ? i - 1 : i;
    }
    void CoverDense(const glm::ivec3& lo, const glm::ivec3& hi);
    void RebuildDense(const glm::ivec3& lo, const glm::ivec3& hi);
    std::uint32_t Find(const glm::ivec3& c) const;
    std::uint32_t FindOrAdd(const glm::ivec3& c);
    void Rehash(std::size_t capacity);
    void Compact();
    bool ClipToOccupied(const glm::vec3& origin, const glm::vec3& unitDir, const glm::vec3& invDir, float& tMin,
                        float& tMax) const;

    float _cellSize;
    float _invCellSize;
    std::vector<Slot> _table;  // open addressing, power-of-two size
    std::vector<Cell> _cells;
    std::vector<glm::ivec3> _cellCoords;
    std::size_t _emptyCells = 0;
    // Cells ever filled since the last compaction: rays are clipped to this box.
    glm::ivec3 _occupiedLo{0};
    glm::ivec3 _occupiedHi{-1};
    // Cell index per cell of the box from _denseLo, kNone where no cell exists.
    std::vector<std::uint32_t> _dense;
    glm::ivec3 _denseLo{0};
    glm::ivec3 _denseSize{0};
    bool _denseOn = false;
};

inline std::uint32_t SpatialGrid::Find(const glm::ivec3& c) const {
    if (_denseOn) {
        const glm::ivec3 d = c - _denseLo;
        if (static_cast<unsigned>(d.x) >= static_cast<unsigned>(_denseSize.x) ||
            static_cast<unsigned>(d.y) >= static_cast<unsigned>(_denseSize.y) ||
            static_cast<unsigned>(d.z) >= static_cast<unsigned>(_denseSize.z)) {
            return kNone;
        }
        return _dense[static_cast<std::size_t>(d.x) +
                      static_cast<std::size_t>(_denseSize.x) *
                          (static_cast<std::size_t>(d.y) + static_cast<std::size_t>(_denseSize.y) * d.z)];
    }
    const std::uint64_t key = Key(c);
    const std::size_t mask = _table.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    for (;;) {
        const Slot& s = _table[i];
        if (s.cell == kNone) return kNone;
        if (s.key == key) return s.cell;
        i = (i + 1) & mask;
    }
}

template <class Visit>
void SpatialGrid::WalkRay(const glm::vec3& origin, const glm::vec3& dir, float tMin, float tMax, std::uint32_t tagMask,
                          Visit&& visit) const {
    if (_occupiedHi.x < _occupiedLo.x) return;
    if (tMax < std::numeric_limits<float>::infinity()) {
        // A short ray touches a handful of cells: visiting the box around it beats setting up the walk.
        // Clamped to the filled cells first, which also keeps the values small enough for an int.
        const glm::vec3 a = (origin + dir * tMin) * _invCellSize;
        const glm::vec3 b = (origin + dir * tMax) * _invCellSize;
        const glm::vec3 lo = glm::max(glm::min(a, b), glm::vec3(_occupiedLo));
        const glm::vec3 hi = glm::min(glm::max(a, b), glm::vec3(_occupiedHi + 1));
        if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return;
        const glm::ivec3 cl(FloorToInt(lo.x), FloorToInt(lo.y), FloorToInt(lo.z));
        const glm::ivec3 ch = glm::min(glm::ivec3(FloorToInt(hi.x), FloorToInt(hi.y), FloorToInt(hi.z)), _occupiedHi);
        const glm::ivec3 n = ch - cl + 1;
        if (static_cast<long long>(n.x) * n.y * n.z <= 8) {
            for (int z = cl.z; z <= ch.z; ++z) {
                for (int y = cl.y; y <= ch.y; ++y) {
                    for (int x = cl.x; x <= ch.x; ++x) {
                        const std::uint32_t index = Find({x, y, z});
                        if (index != kNone && (_cells[index].tags & tagMask) != 0 &&
                            visit(_cells[index].items, -std::numeric_limits<float>::infinity())) {
                            return;
                        }
                    }
                }
            }
            return;
        }
    }
    // One division per axis serves both the clip and the walk; zero components never step.
    glm::vec3 inv;
    for (int a = 0; a < 3; ++a) inv[a] = dir[a] != 0.0f ? 1.0f / dir[a] : 0.0f;
    // A finite ray from inside the filled cells needs no clip: the walk stops at tMax or the edge.
    const glm::vec3 lo = glm::vec3(_occupiedLo) * _cellSize;
    const glm::vec3 hi = glm::vec3(_occupiedHi + 1) * _cellSize;
    const bool inside = origin.x >= lo.x && origin.y >= lo.y && origin.z >= lo.z && origin.x < hi.x &&
                        origin.y < hi.y && origin.z < hi.z;
    if (!(inside && tMax < std::numeric_limits<float>::infinity()) && !ClipToOccupied(origin, dir, inv, tMin, tMax)) {
        return;
    }
    const glm::vec3 start = origin + dir * tMin;
    glm::ivec3 cell;
    glm::ivec3 step;
    glm::vec3 tNext;
    glm::vec3 tDelta;
    for (int a = 0; a < 3; ++a) {
        int c = FloorToInt(start[a] * _invCellSize);
        c = c < _occupiedLo[a] ? _occupiedLo[a] : (c > _occupiedHi[a] ? _occupiedHi[a] : c);
        cell[a] = c;
        if (dir[a] > 0.0f) {
            step[a] = 1;
            tNext[a] = (static_cast<float>(c + 1) * _cellSize - origin[a]) * inv[a];
            tDelta[a] = _cellSize * inv[a];
        } else if (dir[a] < 0.0f) {
            step[a] = -1;
            tNext[a] = (static_cast<float>(c) * _cellSize - origin[a]) * inv[a];
            tDelta[a] = -_cellSize * inv[a];
        } else {
            step[a] = 0;
            tNext[a] = std::numeric_limits<float>::infinity();
            tDelta[a] = std::numeric_limits<float>::infinity();
        }
    }
    for (;;) {
        const int a = tNext.x < tNext.y ? (tNext.x < tNext.z ? 0 : 2) : (tNext.y < tNext.z ? 1 : 2);
        const float tExit = tNext[a];
        const std::uint32_t index = Find(cell);
        if (index != kNone && (_cells[index].tags & tagMask) != 0 && visit(_cells[index].items, tExit)) return;
        if (tExit > tMax) return;
        cell[a] += step[a];
        if (cell[a] < _occupiedLo[a] || cell[a] > _occupiedHi[a]) return;
        tNext[a] += tDelta[a];
    }
}

}  // namespace platform
