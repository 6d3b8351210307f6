#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/debug.h"
#include "platform/render/mesh.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 extents;  // expected half size of the bounds
    bool convex;
    glm::vec3 center{0.0f};  // expected centre of the bounds
};

// Every triangle must have an area (collapsed ones at poles and tips cost the rasteriser a
// setup each) and wind so its face normal points the way its vertex normals do; on a convex
// shape it must also point away from the centre.
void ExpectOutwardFaces(const Mesh& mesh, bool convex, const std::string& name) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    int wrong = 0, checked = 0, collapsed = 0;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) {
            ++collapsed;
            continue;
        }
        ++checked;
        const glm::vec3 normals = a.normal + b.normal + c.normal;
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        if (glm::dot(face, normals) <= 0 || (convex && glm::dot(face, centroid) <= 0)) ++wrong;
    }
    EXPECT_GT(checked, 0) << name;
    EXPECT_EQ(wrong, 0) << name << ": inward or mismatched faces";
    EXPECT_EQ(collapsed, 0) << name << ": triangles without area";
}

}  // namespace

TEST(MeshTest, ShapesHaveOutwardFacesUnitNormalsAndTheirSize) {
    const ShapeCase cases[] = {
        {"box", [] { return Mesh::Box({2, 1, 4}); }, {1, 0.5f, 2}, true},
        {"sphere", [] { return Mesh::Sphere(0.5f, 16, 8); }, {0.5f, 0.5f, 0.5f}, true},
        {"cylinder", [] { return Mesh::Cylinder(0.3f, 2, 12); }, {0.3f, 1, 0.3f}, true},
        {"open cylinder", [] { return Mesh::Cylinder(0.3f, 2, 12, false); }, {0.3f, 1, 0.3f}, true},
        {"dome", [] { return Mesh::Dome(0.5f, 0, 12, 4); }, {0.5f, 0.25f, 0.5f}, true, {0, 0.25f, 0}},
        {"dome below the middle", [] { return Mesh::Dome(0.5f, -0.25f, 12, 4); }, {0.5f, 0.375f, 0.5f}, true, {0, 0.125f, 0}},
        {"cone", [] { return Mesh::Cone(0.5f, 1, 12); }, {0.5f, 0.5f, 0.5f}, true},
        {"capsule", [] { return Mesh::Capsule(0.5f, 3, 16); }, {0.5f, 1.5f, 0.5f}, true},
        {"plane", [] { return Mesh::Plane(4, 2, 3); }, {2, 0, 1}, false},
        {"torus", [] { return Mesh::Torus(1, 0.25f, 24, 8); }, {1.25f, 0.25f, 1.25f}, false},
    };
    for (const ShapeCase& c : cases) {
        auto mesh = c.make();
        ASSERT_TRUE(mesh) << c.name;
        ExpectOutwardFaces(*mesh, c.convex, c.name);
        for (const Vertex& v : mesh->vertices()) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(mesh->bounds().extents[a], c.extents[a], 1e-3f) << c.name << " axis " << a;
        EXPECT_NEAR(glm::distance(mesh->bounds().center, c.center), 0.0f, 1e-3f) << c.name;
    }
}

TEST(MeshTest, OpenShapesLeaveOutTheirEnds) {
    // Only the side is left: no vertex faces straight along the axis.
    auto tube = Mesh::Cylinder(0.3f, 2, 12, false);
    EXPECT_EQ(tube->triangleCount(), 24u);
    for (const Vertex& v : tube->vertices()) ASSERT_NEAR(v.normal.y, 0.0f, 1e-5f);
    // Nothing below the base, and the bands run from there to the pole.
    auto dome = Mesh::Dome(1, -0.5f, 8, 3);
    EXPECT_NEAR(dome->bounds().center.y - dome->bounds().extents.y, -0.5f, 1e-4f);
    EXPECT_EQ(dome->triangleCount(), std::size_t(8 * (2 * 3 - 1)));
}

TEST(MeshTest, NonsenseSizesGiveSmallFiniteShapes) {
    const auto shapes = {Mesh::Sphere(-1, 1, 0), Mesh::Cylinder(NAN, -2, 0), Mesh::Capsule(1, 0.5f, 2),
                         Mesh::Torus(0, 0, 1, 1), Mesh::Box({-1, 0, 1}), Mesh::Dome(NAN, NAN, 0, 0), Mesh::Dome(1, 5, 3, 1)};
    for (const auto& mesh : shapes) {
        ASSERT_FALSE(mesh->indices().empty());
        for (const Vertex& v : mesh->vertices())
            for (int a = 0; a < 3; ++a) ASSERT_TRUE(std::isfinite(v.position[a]) && std::isfinite(v.normal[a]));
    }
    // A capsule shorter than its two caps is a sphere, not an inside-out shape.
    EXPECT_NEAR(Mesh::Capsule(1, 0.5f, 8)->bounds().extents.y, 1.0f, 1e-4f);
}

TEST(MeshTest, MergePlacesTintsAndKeepsEveryPartFacingOut) {
    auto box = Mesh::Box();
    auto cone = Mesh::Cone();
    const glm::mat4 up = glm::translate(glm::mat4(1), {0, 2, 0});
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1), {3, 0, 0}), glm::radians(90.0f), {0, 0, 1});
    const glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1), {-3, 0, 0}), {-1, 1, 1});
    auto merged = Mesh::Merge({{box, up, {1, 0, 0, 1}}, {nullptr, glm::mat4(1), {}}, {cone, turned, {0, 1, 0, 1}}, {box, mirrored, {}}});

    ASSERT_EQ(merged->vertices().size(), 2 * box->vertices().size() + cone->vertices().size());
    ASSERT_EQ(merged->indices().size(), 2 * box->indices().size() + cone->indices().size());
    const Vertex& first = merged->vertices()[0];
    EXPECT_NEAR(first.position.y, box->vertices()[0].position.y + 2, 1e-5f);
    EXPECT_EQ(first.color, glm::vec4(1, 0, 0, 1));
    // The cone's axis (+Y) now lies along -X: its tip normal turned with it.
    const Vertex& coneFirst = merged->vertices()[box->vertices().size()];
    EXPECT_LT(coneFirst.normal.x, 0.0f);
    EXPECT_EQ(coneFirst.color, glm::vec4(0, 1, 0, 1));
    // Bounds cover every part: the mirrored box at x=-3.5 to the box on top at y=2.5.
    EXPECT_NEAR(merged->bounds().min().x, -3.5f, 1e-4f);
    EXPECT_NEAR(merged->bounds().max().y, 2.5f, 1e-4f);

    // The mirrored box alone: faces out relative to its own centre.
    auto mirroredOnly = Mesh::Merge({{box, glm::scale(glm::mat4(1), {-1, 1, 1}), {}}});
    ExpectOutwardFaces(*mirroredOnly, true, "mirrored box");
}

TEST(MeshTest, BadIndicesAreRefusedAndLeaveTheMeshEmpty) {
    axe_test::ExpectError("Mesh 'Mesh': an index points past the vertices; the mesh is ");
    axe_test::ExpectError("Mesh 'Mesh': index count is not a multiple of 3; the mesh is");
    LogCapture log;
    Mesh mesh;
    const std::uint64_t before = mesh.version();
    mesh.SetData({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 3});
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_TRUE(mesh.indices().empty());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "index points past"));
    mesh.SetData({Vertex{}, Vertex{}}, {0, 1});
    EXPECT_TRUE(log.Contains(LogChannel::Error, "multiple of 3"));
    EXPECT_GT(mesh.version(), before);
}
