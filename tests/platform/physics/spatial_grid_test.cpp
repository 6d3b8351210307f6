#include "platform/physics/spatial_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Ids the ray's walk hands over, in the order it hands them.
std::vector<std::uint32_t> Visited(const SpatialGrid& grid, glm::vec3 origin, glm::vec3 dir, float tMax) {
    std::vector<std::uint32_t> ids;
    grid.WalkRay(origin, dir, 0.0f, tMax, ~0u, [&](const std::vector<SpatialGrid::Item>& items, float) {
        for (const SpatialGrid::Item& item : items) ids.push_back(item.id);
        return false;
    });
    return ids;
}

void Put(SpatialGrid& grid, std::uint32_t id, const Aabb& bounds, SpatialGrid::CellRange& range) {
    ASSERT_TRUE(grid.RangeOf(bounds, range));
    grid.Insert(id, 1u, range);
}

using Ids = std::vector<std::uint32_t>;

// One far item spreads the filled cells past what the dense index covers: the hashed lookups
// must then answer exactly as the dense ones do.
TEST(SpatialGrid, DenseAndHashedLookupsAnswerAlike) {
    for (const bool spread : {false, true}) {
        SCOPED_TRACE(spread ? "hashed" : "dense");
        SpatialGrid grid(1.0f);
        SpatialGrid::CellRange a, b, far;
        Put(grid, 1, {glm::vec3(0.2f), glm::vec3(0.8f)}, a);
        Put(grid, 2, {{5.1f, 0.1f, 0.1f}, {5.9f, 0.9f, 0.9f}}, b);
        if (spread) Put(grid, 3, {{400000.2f, 0.2f, 0.2f}, {400000.8f, 0.8f, 0.8f}}, far);
        EXPECT_EQ(grid.IsDense(), !spread);

        EXPECT_EQ(Visited(grid, {0.5f, 0.5f, -0.5f}, {0, 0, 1}, 1.0f), Ids{1}) << "short ray";
        EXPECT_EQ(Visited(grid, {-3.0f, 0.5f, 0.5f}, {1, 0, 0}, 20.0f), (Ids{1, 2})) << "walk, in order";
        EXPECT_EQ(Visited(grid, {5.5f, 0.5f, 0.5f}, {-1, 0, 0}, INFINITY), (Ids{2, 1})) << "endless walk back";
        EXPECT_EQ(Visited(grid, {0.5f, 5.0f, 0.5f}, {1, 0, 0}, 20.0f), Ids{}) << "above everything";
        ASSERT_NE(grid.Items({5, 0, 0}), nullptr);
        EXPECT_EQ(grid.Items({4, 0, 0}), nullptr);

        grid.Erase(1, a);
        EXPECT_EQ(Visited(grid, {0.5f, 0.5f, -0.5f}, {0, 0, 1}, 1.0f), Ids{}) << "erased";
    }
}

// An item dragged across thousands of cells leaves empty cells behind until the table is rebuilt;
// lookups stay right through growth of the filled box and through the rebuild.
TEST(SpatialGrid, LookupsSurviveGrowthAndCompaction) {
    SpatialGrid grid(1.0f);
    SpatialGrid::CellRange still, moving;
    Put(grid, 1, {{-0.8f, 0.2f, 0.2f}, {-0.2f, 0.8f, 0.8f}}, still);
    Put(grid, 2, {glm::vec3(0.2f), glm::vec3(0.8f)}, moving);
    const std::size_t cellsBefore = grid.CellCount();
    for (int x = 1; x <= 10000; ++x) {
        grid.Erase(2, moving);
        const float fx = static_cast<float>(x);
        Put(grid, 2, {{fx + 0.2f, 0.2f, 0.2f}, {fx + 0.8f, 0.8f, 0.8f}}, moving);
    }
    EXPECT_LT(grid.CellCount(), 6000u) << "empty cells were dropped";
    EXPECT_GE(grid.CellCount(), cellsBefore);
    EXPECT_TRUE(grid.IsDense());
    EXPECT_EQ(Visited(grid, {10000.5f, 0.5f, -1.0f}, {0, 0, 1}, 2.0f), Ids{2});
    EXPECT_EQ(Visited(grid, {-0.5f, 0.5f, -1.0f}, {0, 0, 1}, 2.0f), Ids{1});
    EXPECT_EQ(Visited(grid, {5000.5f, 0.5f, -1.0f}, {0, 0, 1}, 2.0f), Ids{});
}

}  // namespace
}  // namespace platform
