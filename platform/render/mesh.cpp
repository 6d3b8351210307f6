/*
 * Generates the basic shapes as triangle meshes, merges several meshes into one, and keeps each
 * mesh's bounds and version in step with its geometry. A shape function first raises its arguments
 * to usable minimums, then fills a Builder: the round shapes other than the torus describe a
 * profile for Revolve, the torus goes straight to Grid, and the box and plane lay their own
 * triangles. Done and Merge both pass their arrays to SetData, which checks the indices,
 * recomputes the bounds and raises the version.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/app/debug.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
// Floor for radii and lengths. It keeps shapes from collapsing to nothing, and the cone's slant
// normal from being a zero vector that cannot be normalised.
constexpr float kMinSize = 1e-4f;

// Vertex and index lists of one shape under construction. Done moves both lists out, so a builder
// serves for one mesh.
struct Builder {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;

    // Returns the new vertex's index for use in Tri. The white colour leaves a later tint or
    // material colour unchanged when multiplied.
    std::uint32_t Add(const glm::vec3& p, const glm::vec3& n) {
        v.push_back({p, n, glm::vec4(1.0f)});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }

    // A grid of rows x cols vertices starting at `first`: rows run up the surface, columns
    // around it toward +Z, which makes these triangles face outward. A row marked as a point
    // (a pole or a tip) gets no triangles with two corners on it: they have no area, yet the
    // rasteriser would still set every one up.
    void Grid(std::uint32_t first, int rows, int cols, const std::vector<bool>& pointRows = {}) {
        // Rows past the end of the flags count as ordinary, so a caller without points can leave
        // the list out.
        auto point = [&](int r) { return std::size_t(r) < pointRows.size() && pointRows[std::size_t(r)]; };
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < cols; ++c) {
                // a and d are neighbours on row r, b and e the vertices above them. With first 0
                // and 4 columns, r = 1 and c = 2 give a = 6, d = 7, b = 10, e = 11.
                const std::uint32_t a = first + r * cols + c, b = a + cols, d = a + 1, e = b + 1;
                // This triangle has two corners on row r and the next one has two on row r + 1, so
                // each is dropped when its own double row is a point.
                if (!point(r)) Tri(a, b, d);
                if (!point(r + 1)) Tri(d, b, e);
            }
    }

    // Revolves a profile (radius, height, outward normal in the radius/height plane), listed
    // from the bottom up, around +Y.
    // Rows on the axis (poles, tips) are points; a row repeating the one before it (a capsule's
    // equator) adds only flat bands and is left out.
    void Revolve(const std::vector<glm::vec4>& profile, int segments) {
        // The tolerance follows the shape's size: an extent of 0.5 gives 0.000005. Sine and cosine
        // rarely land exactly on zero, so a pole's radius has to be tested against a tolerance.
        float extent = 0;
        for (const glm::vec4& p : profile) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
        const float tiny = extent * 1e-5f;
        const auto first = static_cast<std::uint32_t>(v.size());
        std::vector<bool> pointRows;
        for (std::size_t r = 0; r < profile.size(); ++r) {
            const glm::vec4& p = profile[r];
            // Position and normal are compared together, so two rows at the same place with
            // different normals both stay and form a hard edge.
            if (r > 0 && glm::all(glm::lessThanEqual(glm::abs(p - profile[r - 1]), glm::vec4(tiny)))) continue;
            pointRows.push_back(std::abs(p.x) <= tiny);
            // One column more than there are segments: the last repeats the first one's position
            // and closes the surface, so 24 segments give 25 vertices a row.
            for (int s = 0; s <= segments; ++s) {
                const float phi = 2 * kPi * s / segments;
                const float cx = std::cos(phi), sz = std::sin(phi);
                Add({p.x * cx, p.y, p.x * sz}, glm::normalize(glm::vec3(p.z * cx, p.w, p.z * sz)));
            }
        }
        // Counts the rows kept, not the profile's, since skipped rows added no vertices.
        Grid(first, static_cast<int>(pointRows.size()), segments + 1, pointRows);
    }

    // A fan around a centre vertex. The rim gets vertices of its own because its normals point
    // along the axis, unlike those of the side it meets.
    void Disc(float radius, float y, bool up, int segments) {
        const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
        const std::uint32_t c = Add({0, y, 0}, n);
        const auto first = static_cast<std::uint32_t>(v.size());
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * s / segments;
            Add({radius * std::cos(phi), y, radius * std::sin(phi)}, n);
        }
        for (int s = 0; s < segments; ++s) {
            // The angle runs from +X toward +Z, which is clockwise seen from above, so the upward
            // face takes the rim vertices in reverse.
            if (up) Tri(c, first + s + 1, first + s);
            else Tri(c, first + s, first + s + 1);
        }
    }

    std::shared_ptr<Mesh> Done(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        // Named before SetData, so an error logged there carries the shape's name.
        mesh->setName(name);
        mesh->SetData(std::move(v), std::move(i));
        return mesh;
    }
};

// NaN and infinities become the minimum too; std::max alone would let a NaN in `value` through.
float AtLeast(float value, float least) { return std::isfinite(value) ? std::max(value, least) : least; }
int AtLeast(int value, int least) { return std::max(value, least); }

}  // namespace

// Moves all eight corners and boxes them again. The result can be larger than the turned box: half
// sizes of 1 turned 45 degrees about Y give about 1.41 along X and Z.
Bounds Bounds::Transformed(const glm::mat4& m) const {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int c = 0; c < 8; ++c) {
        // The low three bits of c pick the signs of x, y and z, so c = 5 is the corner +x, -y, +z.
        const glm::vec3 corner = center + extents * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Bad input clears both arrays, and the version still rises, so a renderer comparing versions
// notices that the old geometry is gone.
void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    const bool badCount = indices.size() % 3 != 0;
    const bool badIndex = std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices.size(); });
    if (badCount || badIndex) {
        Debug::LogError("Mesh '" + name() + "': " + (badCount ? "index count is not a multiple of 3" : "an index points past the vertices") +
                        "; the mesh is left empty");
        vertices.clear();
        indices.clear();
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    // Reads _vertices, so it has to come after the move.
    RecalculateBounds();
    ++_version;
}

// Overwrites the colours that Merge has baked in. Positions stay, so the bounds need no update.
void Mesh::SetColor(const glm::vec4& color) {
    for (Vertex& v : _vertices) v.color = color;
    ++_version;
}

// Covers every vertex, whether or not a triangle uses it. An empty mesh gets a box of zero size at
// the origin.
void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    glm::vec3 lo = _vertices[0].position, hi = lo;
    for (const Vertex& v : _vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    _bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Each face has four vertices of its own, 24 in all, because a corner shared between faces could
// hold only one normal.
std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    const glm::vec3 h = glm::max(size, glm::vec3(kMinSize)) * 0.5f;
    Builder b;
    // Each face: normal, then two edges u, v with cross(u, v) = normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        // Signs times half sizes: for size (2, 4, 6) the +X face starts at (1, -2, -3). The other
        // three corners follow around the face, which makes both triangles wind outward.
        const std::uint32_t a = b.Add((n - u - v) * h, n);
        b.Add((n + u - v) * h, n);
        b.Add((n + u + v) * h, n);
        b.Add((n - u + v) * h, n);
        b.Tri(a, a + 1, a + 2);
        b.Tri(a, a + 2, a + 3);
    }
    return b.Done("Box");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    radius = AtLeast(radius, kMinSize);
    segments = AtLeast(segments, 3);
    // A single ring would leave only the two poles, and Grid draws nothing between two points.
    rings = AtLeast(rings, 2);
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        // theta runs from 0 at the bottom pole to pi at the top, giving the bottom-up order
        // Revolve expects. The same sine and cosine serve as the outward normal.
        const float theta = kPi * r / rings;
        const float s = std::sin(theta), c = -std::cos(theta);
        profile.push_back({radius * s, radius * c, s, c});
    }
    Builder b;
    b.Revolve(profile, segments);
    return b.Done("Sphere");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, bool capped) {
    radius = AtLeast(radius, kMinSize);
    const float h = AtLeast(height, kMinSize) * 0.5f;
    segments = AtLeast(segments, 3);
    Builder b;
    // Both rows have a horizontal normal; the caps bring their own, so the rims stay sharp.
    b.Revolve({{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    if (capped) {
        b.Disc(radius, h, true, segments);
        b.Disc(radius, -h, false, segments);
    }
    return b.Done("Cylinder");
}

// A height y lies at the angle acos(-y / radius) from the bottom pole, where the rows begin: base
// 0 starts at 90 degrees, half the radius at 120, and -radius gives the whole sphere. A base that
// is not finite counts as 0.
std::shared_ptr<Mesh> Mesh::Dome(float radius, float base, int segments, int rings) {
    radius = AtLeast(radius, kMinSize);
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 1);
    // Kept just below the top, so even the smallest dome has a band to draw.
    const float from = std::acos(std::clamp(std::isfinite(base) ? -base / radius : 0.0f, -0.99f, 1.0f));
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        // The last row is set exactly to the pole instead of computed, so Revolve recognises it as
        // a point even when the dome is very shallow.
        const float theta = r == rings ? kPi : from + (kPi - from) * r / rings;
        const float s = r == rings ? 0.0f : std::sin(theta), c = -std::cos(theta);
        profile.push_back({radius * s, radius * c, s, c});
    }
    Builder b;
    b.Revolve(profile, segments);
    return b.Done("Dome");
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    radius = AtLeast(radius, kMinSize);
    height = AtLeast(height, kMinSize);
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    // Perpendicular to the slant: radius 3 and height 4 give (0.8, 0.6).
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));  // slant normal (out, up)
    Builder b;
    // The tip is a full row of vertices at one position, each with the normal of its own
    // direction, so the shading follows the side all the way up.
    b.Revolve({{radius, -h, n.x, n.y}, {0, h, n.x, n.y}}, segments);
    b.Disc(radius, -h, false, segments);
    return b.Done("Cone");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    radius = AtLeast(radius, kMinSize);
    segments = AtLeast(segments, 4);
    // Distance from the middle to each cap's centre: radius 0.5 and height 2 give 0.5. A height of
    // two radii or less gives 0, which makes a sphere.
    const float half = std::max(0.0f, AtLeast(height, 2 * radius) * 0.5f - radius);
    const int capRings = std::max(2, segments / 4);
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= capRings; ++r) {  // bottom cap, pole to equator
        const float theta = 0.5f * kPi * r / capRings;
        const float s = std::sin(theta), c = -std::cos(theta);
        profile.push_back({radius * s, -half + radius * c, s, c});
    }
    // Starts with the equator again, raised by twice `half`. The band between the two equators is
    // the straight side; at zero length Revolve drops the repeated row.
    for (int r = 0; r <= capRings; ++r) {  // top cap, equator to pole
        const float theta = 0.5f * kPi + 0.5f * kPi * r / capRings;
        const float s = std::sin(theta), c = -std::cos(theta);
        profile.push_back({radius * s, half + radius * c, s, c});
    }
    Builder b;
    b.Revolve(profile, segments);
    return b.Done("Capsule");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    width = AtLeast(width, kMinSize);
    depth = AtLeast(depth, kMinSize);
    // The upper limit holds the grid to 257 x 257 = 66049 vertices.
    subdivisions = std::clamp(subdivisions, 1, 256);
    Builder b;
    const int n = subdivisions + 1;
    // Rows run along +X and columns along +Z, so the grid faces +Y.
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z)
            b.Add({width * (float(x) / subdivisions - 0.5f), 0, depth * (float(z) / subdivisions - 0.5f)}, {0, 1, 0});
    for (int x = 0; x + 1 < n; ++x)
        for (int z = 0; z + 1 < n; ++z) {
            // With 2 subdivisions n is 3, so the square at x = 1, z = 1 has corners 4, 5 (+Z), 7
            // (+X) and 8.
            const std::uint32_t a = x * n + z, up = a + 1, right = a + n;
            b.Tri(a, up, right);
            b.Tri(right, up, right + 1);
        }
    return b.Done("Plane");
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
    radius = AtLeast(radius, kMinSize);
    tube = AtLeast(tube, kMinSize);
    segments = AtLeast(segments, 3);
    sides = AtLeast(sides, 3);
    Builder b;
    const auto first = static_cast<std::uint32_t>(b.v.size());
    // Both loops run one step past the full count to repeat the first row and column, closing the
    // ring and the tube.
    for (int s = 0; s <= sides; ++s) {
        const float v = 2 * kPi * s / sides;
        for (int g = 0; g <= segments; ++g) {
            const float phi = 2 * kPi * g / segments;
            const glm::vec3 radial(std::cos(phi), 0, std::sin(phi));
            // Points from the tube's centre line to the surface: outward at v = 0, straight up at
            // a quarter turn.
            const glm::vec3 n = radial * std::cos(v) + glm::vec3(0, std::sin(v), 0);
            b.Add(radial * radius + n * tube, n);
        }
    }
    b.Grid(first, sides + 1, segments + 1);
    return b.Done("Torus");
}

std::shared_ptr<Mesh> Mesh::Merge(const std::vector<Part>& parts) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        // Indices of this part are shifted by the number of vertices already gathered.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling,
        // where the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A mirroring transform turns the faces inside out unless the winding turns with it.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
        for (const Vertex& v : part.mesh->vertices()) {
            glm::vec3 n = normalMatrix * v.normal;
            const float len = glm::length(n);
            vertices.push_back({glm::vec3(part.transform * glm::vec4(v.position, 1)), len > 0 ? n / len : v.normal,
                                v.color * part.color});
        }
        const auto& src = part.mesh->indices();
        for (std::size_t t = 0; t + 2 < src.size(); t += 3) {
            indices.push_back(base + src[t]);
            // Swapping the last two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1.
            indices.push_back(base + src[t + (mirrored ? 2 : 1)]);
            indices.push_back(base + src[t + (mirrored ? 1 : 2)]);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Merged");
    mesh->SetData(std::move(vertices), std::move(indices));
    return mesh;
}

}  // namespace platform
