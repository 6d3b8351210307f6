/*
 * Items are bucketed by id into cubic cells so that a query can look only at the cells near it.
 * RangeOf turns bounds into a cell range, and Insert and Erase then walk that same range. The
 * cells live in _cells with their coordinates at the same index in _cellCoords, while _table and
 * _dense both map a coordinate to that index. Compact alone removes cells and renumbers them, so
 * it rebuilds both maps.
 */
#include "platform/physics/spatial_grid.h"

#include <algorithm>
#include <cmath>

#include <glm/vector_relational.hpp>

namespace platform {
namespace {

// Cell coordinates are packed in 21 bits each; staying well inside keeps the packing exact.
constexpr int kMaxCellCoord = 1 << 19;
// A shape covering more cells than this is cheaper to test directly than to bucket.
constexpr long long kMaxCellsPerItem = 64;
// Cells are never dropped one by one (that would need tombstones); the table is rebuilt instead.
constexpr std::size_t kCompactAfterEmpty = 4096;
// Past this many cells (4 bytes each) in the filled box, lookups fall back to the hash table.
constexpr long long kMaxDenseCells = 1 << 18;
// Least room the dense box keeps around the filled cells on each side.
constexpr int kDenseMargin = 1;

}  // namespace

// _invCellSize is computed from the already corrected _cellSize, so _cellSize must stay declared
// first.
SpatialGrid::SpatialGrid(float cellSize)
    : _cellSize(std::isfinite(cellSize) && cellSize > 0.0f ? cellSize : 1.0f), _invCellSize(1.0f / _cellSize) {
    // The size must be a power of two, since probes wrap with size - 1, and not zero, since a
    // lookup ends only at an empty slot.
    _table.resize(256);
}

// The offset of 2^20 makes negative coordinates positive before masking: -1 packs as 1048575 and 0
// as 1048576. Beyond 21 bits, different cells would share a key.
std::uint64_t SpatialGrid::Key(const glm::ivec3& c) {
    const auto pack = [](int v) { return static_cast<std::uint64_t>(v + (1 << 20)) & 0x1fffffu; };
    return pack(c.x) | pack(c.y) << 21 | pack(c.z) << 42;
}

// With cells of size 2, an x extent from -1 to 3 scales to -0.5 and 1.5 and covers cells -1 to 1,
// three in all. When the result is false, out may be partly written.
bool SpatialGrid::RangeOf(const Aabb& bounds, CellRange& out) const {
    const glm::vec3 lo = bounds.min * _invCellSize;
    const glm::vec3 hi = bounds.max * _invCellSize;
    long long cells = 1;
    for (int a = 0; a < 3; ++a) {
        if (!(lo[a] > -kMaxCellCoord && hi[a] < kMaxCellCoord)) return false;  // also refuses NaN
        out.lo[a] = FloorToInt(lo[a]);
        out.hi[a] = FloorToInt(hi[a]);
        cells *= out.hi[a] - out.lo[a] + 1;
    }
    return cells <= kMaxCellsPerItem;
}

std::uint32_t SpatialGrid::FindOrAdd(const glm::ivec3& c) {
    // At most half the slots are used, so every probe meets an empty one and ends. 256 slots hold
    // 128 cells; the next call doubles them. This comes before the mask and start slot, which
    // depend on the size.
    if ((_cells.size() + 1) * 2 > _table.size()) Rehash(_table.size() * 2);
    const std::uint64_t key = Key(c);
    const std::size_t mask = _table.size() - 1;
    // The start slot must be computed exactly as in Rehash and Find, or existing cells would not
    // be found.
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    for (;;) {
        Slot& s = _table[i];
        if (s.cell == kNone) {
            s.key = key;
            s.cell = static_cast<std::uint32_t>(_cells.size());
            _cells.emplace_back();
            _cellCoords.push_back(c);
            // A new cell counts as empty until Insert puts its first item in.
            ++_emptyCells;
            // There is no bounds check here: Insert has already called CoverDense for the whole
            // range.
            if (_denseOn) {
                const glm::ivec3 d = c - _denseLo;
                _dense[static_cast<std::size_t>(d.x) +
                       static_cast<std::size_t>(_denseSize.x) *
                           (static_cast<std::size_t>(d.y) + static_cast<std::size_t>(_denseSize.y) * d.z)] = s.cell;
            }
            return s.cell;
        }
        if (s.key == key) return s.cell;
        i = (i + 1) & mask;
    }
}

// Cell indices stay the same, so _dense remains valid. The capacity must be a power of two above
// the cell count, or the probe below would never end.
void SpatialGrid::Rehash(std::size_t capacity) {
    _table.assign(capacity, Slot{});
    const std::size_t mask = capacity - 1;
    for (std::uint32_t cell = 0; cell < _cells.size(); ++cell) {
        const std::uint64_t key = Key(_cellCoords[cell]);
        std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (_table[i].cell != kNone) i = (i + 1) & mask;
        _table[i] = {key, cell};
    }
}

// Duplicates are not checked: an id inserted twice is stored twice, and one Erase removes one copy
// from each cell.
void SpatialGrid::Insert(std::uint32_t id, std::uint32_t tags, const CellRange& r) {
    if (_cells.empty() || _occupiedHi.x < _occupiedLo.x) {
        _occupiedLo = r.lo;
        _occupiedHi = r.hi;
    } else {
        _occupiedLo = glm::min(_occupiedLo, r.lo);
        _occupiedHi = glm::max(_occupiedHi, r.hi);
    }
    CoverDense(_occupiedLo, _occupiedHi);
    for (int z = r.lo.z; z <= r.hi.z; ++z) {
        for (int y = r.lo.y; y <= r.hi.y; ++y) {
            for (int x = r.lo.x; x <= r.hi.x; ++x) {
                // Adding a cell can reallocate _cells, so the reference is taken afresh for each
                // coordinate.
                Cell& cell = _cells[FindOrAdd({x, y, z})];
                if (cell.items.empty()) --_emptyCells;
                cell.items.push_back({id, tags});
                cell.tags |= tags;
            }
        }
    }
}

void SpatialGrid::Erase(std::uint32_t id, const CellRange& r) {
    for (int z = r.lo.z; z <= r.hi.z; ++z) {
        for (int y = r.lo.y; y <= r.hi.y; ++y) {
            for (int x = r.lo.x; x <= r.hi.x; ++x) {
                const std::uint32_t index = Find({x, y, z});
                if (index == kNone) continue;
                Cell& cell = _cells[index];
                const auto it = std::find_if(cell.items.begin(), cell.items.end(),
                                             [id](const Item& item) { return item.id == id; });
                // The last item fills the gap, so removal shifts nothing but does not keep the
                // order within a cell.
                if (it == cell.items.end()) continue;
                *it = cell.items.back();
                cell.items.pop_back();
                // A tag cannot simply be cleared, as another item may share it, so the union is
                // built again from what is left.
                cell.tags = 0;
                for (const Item& item : cell.items) cell.tags |= item.tags;
                if (cell.items.empty()) ++_emptyCells;
            }
        }
    }
    // Checked after the loops because compaction renumbers cells. With 4097 empty cells, a grid of
    // 8000 is compacted and one of 10000 is not.
    if (_emptyCells > kCompactAfterEmpty && _emptyCells * 2 > _cells.size()) Compact();
}

void SpatialGrid::Compact() {
    std::vector<Cell> cells;
    std::vector<glm::ivec3> coords;
    // A high corner below the low one marks an empty box, which Insert and WalkRay test for.
    _occupiedLo = glm::ivec3(0);
    _occupiedHi = glm::ivec3(-1);
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (_cells[i].items.empty()) continue;
        const glm::ivec3 c = _cellCoords[i];
        if (cells.empty()) {
            _occupiedLo = _occupiedHi = c;
        } else {
            _occupiedLo = glm::min(_occupiedLo, c);
            _occupiedHi = glm::max(_occupiedHi, c);
        }
        cells.push_back(std::move(_cells[i]));
        coords.push_back(c);
    }
    _cells = std::move(cells);
    _cellCoords = std::move(coords);
    _emptyCells = 0;
    std::size_t capacity = 256;
    while (capacity < _cells.size() * 2 + 2) capacity *= 2;
    Rehash(capacity);
    // The old index holds outdated cell numbers. Left on, it would make CoverDense return early
    // whenever the smaller box still fits inside it.
    _denseOn = false;
    if (!_cells.empty()) CoverDense(_occupiedLo, _occupiedHi);
}

void SpatialGrid::CoverDense(const glm::ivec3& lo, const glm::ivec3& hi) {
    const glm::ivec3 denseHi = _denseLo + _denseSize - 1;
    if (_denseOn && glm::all(glm::greaterThanEqual(lo, _denseLo)) && glm::all(glm::lessThanEqual(hi, denseHi))) {
        return;
    }
    // Room to grow by half again, so a box that keeps growing is rebuilt a logarithmic number of
    // times; near the size limit, less room; past it, the hash table alone.
    const glm::ivec3 half = glm::max(glm::ivec3(kDenseMargin), (hi - lo + 1) / 2);
    // A filled span of 10 cells gets 5 more on each side, 20 in all; a span of 1 gets the least
    // margin and becomes 3.
    RebuildDense(lo - half, hi + half);
    if (!_denseOn) RebuildDense(lo - kDenseMargin, hi + kDenseMargin);
    if (!_denseOn) RebuildDense(lo, hi);
}

void SpatialGrid::RebuildDense(const glm::ivec3& lo, const glm::ivec3& hi) {
    // Off until the index is complete, so a refused size leaves lookups to the hash table. A box
    // of 64 x 64 x 64 is just accepted.
    _denseOn = false;
    const glm::ivec3 size = hi - lo + 1;
    const long long cells = static_cast<long long>(size.x) * size.y * size.z;
    if (cells > kMaxDenseCells) {
        _dense.clear();
        _dense.shrink_to_fit();
        return;
    }
    _denseLo = lo;
    _denseSize = size;
    _dense.assign(static_cast<std::size_t>(cells), kNone);
    // The box must contain every existing cell, empty ones included, as the offsets are not
    // checked.
    for (std::uint32_t cell = 0; cell < _cells.size(); ++cell) {
        const glm::ivec3 d = _cellCoords[cell] - lo;
        _dense[static_cast<std::size_t>(d.x) +
               static_cast<std::size_t>(size.x) * (static_cast<std::size_t>(d.y) + static_cast<std::size_t>(size.y) * d.z)] =
            cell;
    }
    _denseOn = true;
}

// The mask is tested against the cell's union, so the returned list may also hold items that do
// not match; the caller must check each item's tags.
const std::vector<SpatialGrid::Item>* SpatialGrid::Items(const glm::ivec3& c, std::uint32_t tagMask) const {
    const std::uint32_t index = Find(c);
    if (index == kNone || _cells[index].items.empty() || (_cells[index].tags & tagMask) == 0) return nullptr;
    return &_cells[index].items;
}

// Narrows [tMin, tMax] axis by axis to the part inside the box. For a box from 0 to 8, an origin
// at 10 and direction -1, the distances 10 and 2 are swapped to give 2 to 10. On false the two
// values may already be changed.
bool SpatialGrid::ClipToOccupied(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& inv, float& tMin,
                                 float& tMax) const {    const glm::vec3 lo = glm::vec3(_occupiedLo) * _cellSize;
    const glm::vec3 hi = glm::vec3(_occupiedHi + 1) * _cellSize;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these faces never crosses them, so it only has to start between them.
        if (dir[a] == 0.0f) {
            if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - origin[a]) * inv[a];
        float t2 = (hi[a] - origin[a]) * inv[a];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

}  // namespace platform
