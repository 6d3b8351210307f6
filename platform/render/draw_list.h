#pragma once
// What one camera sees this frame, in the order it is drawn: opaque meshes nearest first, the
// shadows on the ground, then transparent meshes farthest first, then lines and particles as
// camera-facing triangles. Built without any graphics API, so the ordering and the geometry can
// be tested in headless.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Camera;
class Material;
class Mesh;
class MeshRenderer;

/// A vertex of the unlit geometry. uv.x < 0: a flat colour; else (0..1, 0..1) across a particle
/// quad, which the renderer rounds off into a soft disc.
struct FlatVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{-1.0f, 0.0f};
};

struct MeshDraw {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;  // the renderer's mesh, or its lodMesh when `lod`
    bool lod = false;
    const Material* material = nullptr;  // never null: renderers without one get a plain white
    glm::mat4 model{1.0f};
    float depth = 0;  // of the box's centre, along the camera's forward
    float farDepth = 0;  // of the box's far end, along the camera's forward
};

struct DrawList {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};

    /// By the far end of each box, nearest first: small things in front are drawn before what
    /// they hide, and wide surfaces that reach far back (the ground) come after what stands on
    /// them, so the rasteriser shades each covered pixel about once.
    std::vector<MeshDraw> opaque;
    std::vector<FlatVertex> shadows;    // triangles flat on the ground, uv across each disc
    std::vector<MeshDraw> transparent;  // farthest first
    std::vector<FlatVertex> lines;      // triangles, alpha-blended
    std::vector<FlatVertex> overlayLines;  // the same, drawn last without the depth test
    std::vector<FlatVertex> particles;  // triangles, alpha-blended, farthest first
    std::vector<FlatVertex> additiveParticles;

    /// Gathers everything `camera` sees on the layers of its culling mask; meshes whose box lies
    /// wholly outside the view are left out, small-looking ones take their lodMesh. Reuses the
    /// storage.
    void Build(const Camera& camera);
    void Clear();
};

}  // namespace platform
