#pragma once
// Triangle meshes and the procedural shapes every model of the game is built from. Shapes are
// centred on the origin with their axis along +Y; front faces wind so that the cross product of
// the first two edges points outward.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/object.h"

namespace platform {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0, 1, 0};
    glm::vec4 color{1.0f};  // multiplied by the material's colour
};

/// An axis-aligned box given by its centre and half sizes.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    /// The box around this one after `m`.
    Bounds Transformed(const glm::mat4& m) const;
};

class Mesh : public Object {
public:
    Mesh() : Object("Mesh") {}

    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    /// Replaces the geometry. Indices that point past the vertices are refused with an error
    /// and leave the mesh empty.
    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// Every vertex takes this colour.
    void SetColor(const glm::vec4& color);
    const Bounds& bounds() const { return _bounds; }
    /// Bumped on every change, so a renderer knows when to upload again.
    std::uint64_t version() const { return _version; }
    std::size_t triangleCount() const { return _indices.size() / 3; }

    // ---- shapes; sizes below the smallest sensible value are raised to it ----
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// Without `capped` the ends stay open, for ends buried in other geometry.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24, bool capped = true);
    /// The part of a sphere above `base` (-radius..radius, clamped) with `rings` bands from there
    /// to the top pole; open at the base, for a sphere sunk into other geometry.
    static std::shared_ptr<Mesh> Dome(float radius = 0.5f, float base = 0.0f, int segments = 24, int rings = 8);
    /// Base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// `height` is the whole length, caps included; never shorter than the two caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// Flat on XZ, facing +Y, split into `subdivisions` squares a side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    /// Around +Y: `radius` to the tube's centre line, `tube` the tube's radius.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12);

    /// One piece of a merged mesh: its geometry, where it sits, and its tint.
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        glm::mat4 transform{1.0f};
        glm::vec4 color{1.0f};
    };
    /// All parts in one mesh (one draw for a whole model). Parts without a mesh are skipped.
    static std::shared_ptr<Mesh> Merge(const std::vector<Part>& parts);

private:
    void RecalculateBounds();

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
    std::uint64_t _version = 0;
};

}  // namespace platform
