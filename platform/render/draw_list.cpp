/*
 * Build turns the enabled renderers into flat lists for one camera. It drops what the culling mask
 * excludes, tests meshes and shadows against the view planes, and orders what depends on drawing
 * order. Meshes stay as references with a matrix, while shadows, lines and particles become
 * world-space triangles through PushQuad. Each Build starts by clearing the lists, so they hold
 * one camera's view at a time.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

// Static, so the pointer that Build stores in a draw stays valid after the call.
const Material& PlainWhite() {
    static const Material plain("Default");
    return plain;
}

// The six planes of the view (left, right, bottom, top, near, far), pointing inward.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection) {
    // glm indexes by column first, so a row has to be gathered from all four columns.
    auto row = [&](int i) { return glm::vec4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Each plane is one side of -w <= x, y, z <= w in clip space. They are not normalised, which
    // is enough for tests of sign.
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// Tests the box corner farthest along each inward normal. For the plane x >= 0, a box with
// half-width 2 is outside at centre -3 (-3 + 2 < 0) but kept at -1. Some boxes beyond a corner of
// the view are kept too, but none that reaches into it is dropped.
bool OutsideView(const std::array<glm::vec4, 6>& planes, const Bounds& box) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        if (glm::dot(n, box.center) + p.w + glm::dot(box.extents, glm::abs(n)) < 0) return true;
    }
    return false;
}

// How much of the view's height a box's bounding sphere spans at this depth (1 when it reaches
// the eye).
float ScreenHeight(const Camera& camera, const Bounds& box, float depth) {
    const float radius = glm::length(box.extents);
    if (camera.orthographic) return camera.orthographicSize > 0 ? radius / camera.orthographicSize : 1.0f;
    // Also covers boxes behind the eye and keeps the division below away from zero.
    if (depth <= radius) return 1.0f;
    // A radius of 1 at depth 10 with a 60 degree view gives 1 / (10 * 0.577), about 0.17 of the
    // height.
    return radius / (depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
}

// With mask 5 (bits 0 and 2), an object on layer 1 is culled. The layer must be 0 to 31 for the
// shift to be valid.
bool OnCulledLayer(const Camera& camera, const Component& c) {
    return (camera.cullingMask & (1u << c.gameObject()->layer())) == 0;
}

void PushQuad(std::vector<FlatVertex>& out, const FlatVertex& a, const FlatVertex& b, const FlatVertex& c,
              const FlatVertex& d) {
    // a-b-c-d around the quad; two triangles.
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Builds a ribbon turned towards the eye, one quad per segment.
void AddLine(std::vector<FlatVertex>& out, const LineRenderer& line, const glm::vec3& eye) {
    const std::vector<glm::vec3> pts = line.WorldPositions();
    const std::size_t n = pts.size();
    if (n < 2) return;
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    const float total = along.back();
    auto sideAt = [&](std::size_t i, float& width, glm::vec4& color) {
        // Width and colour follow distance, not point count: points at 0, 1 and 4 along the line
        // get t = 0, 0.25 and 1. If all points coincide, the index is used to avoid 0 / 0.
        const float t = total > 0 ? along[i] / total : float(i) / float(n - 1);
        width = line.startWidth + (line.endWidth - line.startWidth) * t;
        color = line.startColor + (line.endColor - line.startColor) * t;
        // Taken across both neighbours, or along the single segment at an end, so a joint has one
        // direction for the two quads that meet there.
        glm::vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
        glm::vec3 side = glm::cross(tangent, eye - pts[i]);
        const float len = glm::length(side);
        // Where the line points straight at the eye or has no direction, the ribbon shrinks to no
        // width instead of dividing by almost zero.
        return len > 1e-6f ? side / len : glm::vec3(0.0f);
    };
    float w0;
    glm::vec4 c0;
    glm::vec3 s0 = sideAt(0, w0, c0);
    for (std::size_t i = 1; i < n; ++i) {
        float w1;
        glm::vec4 c1;
        const glm::vec3 s1 = sideAt(i, w1, c1);
        PushQuad(out, {pts[i - 1] - s0 * (w0 * 0.5f), c0}, {pts[i - 1] + s0 * (w0 * 0.5f), c0},
                 {pts[i] + s1 * (w1 * 0.5f), c1}, {pts[i] - s1 * (w1 * 0.5f), c1});
        // The next quad starts with exactly the edge this one ended with, so no gap opens at a
        // bend.
        s0 = s1;
        w0 = w1;
        c0 = c1;
    }
}

}  // namespace

void DrawList::Clear() {
    opaque.clear();
    shadows.clear();
    transparent.clear();
    lines.clear();
    overlayLines.clear();
    particles.clear();
    additiveParticles.clear();
}

void DrawList::Build(const Camera& camera) {
    Clear();
    view = camera.worldToCameraMatrix();
    projection = camera.projectionMatrix();
    const Transform& eye = *camera.transform();
    cameraPosition = eye.position();
    const glm::vec3 forward = eye.forward(), right = eye.right(), up = eye.up();
    // Projection times view takes world points to clip space, so these planes can be tested
    // directly against world bounds.
    const auto planes = FrustumPlanes(projection * view);

    for (const MeshRenderer* r : MeshRenderer::allEnabled()) {
        if (!r->mesh || r->mesh->indices().empty() || OnCulledLayer(camera, *r)) continue;
        MeshDraw d;
        d.renderer = r;
        d.mesh = r->mesh.get();
        d.material = r->material() ? r->material().get() : &PlainWhite();
        d.model = r->transform()->localToWorldMatrix();
        const Bounds world = r->mesh->bounds().Transformed(d.model);
        // The rasteriser would throw these away too, but only after shading every vertex.
        if (OutsideView(planes, world)) continue;
        // With the centre at depth 10 and a half-size of 2 along forward, depth is 10 and farDepth
        // 12.
        d.depth = glm::dot(world.center - cameraPosition, forward);
        d.farDepth = d.depth + glm::dot(world.extents, glm::abs(forward));
        // Only the mesh is swapped; culling and both depths still come from the full mesh's
        // bounds.
        if (r->lodMesh && !r->lodMesh->indices().empty() && ScreenHeight(camera, world, d.depth) < r->lodScreenHeight) {
            d.mesh = r->lodMesh.get();
            d.lod = true;
        }
        (d.material->isTransparent() ? transparent : opaque).push_back(d);
    }
    // Near first, so closer surfaces can hide later ones before they are shaded. By its far side,
    // a wide ground centred at depth 5 and reaching to 55 comes after a crate ending at 21.
    std::stable_sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.farDepth < b.farDepth; });

    for (const BlobShadow* shadow : BlobShadow::enabledShadows()) {
        if (OnCulledLayer(camera, *shadow)) continue;
        const BlobShadow::Footprint f = shadow->footprint();
        // Written as negations so that NaN is skipped as well as zero.
        if (!(f.opacity > 0) || !(f.radius > 0)) continue;
        if (OutsideView(planes, Bounds{f.center, glm::vec3(f.radius, 0, f.radius)})) continue;
        const glm::vec4 c(0, 0, 0, f.opacity);
        const glm::vec3 x(f.radius, 0, 0), z(0, 0, f.radius);
        PushQuad(shadows, {f.center - x - z, c, {0, 0}}, {f.center - x + z, c, {0, 1}}, {f.center + x + z, c, {1, 1}},
                 {f.center + x - z, c, {1, 0}});
    }
    // Far first, as blending needs what lies behind to be drawn already. The centre stands for the
    // whole mesh, so overlapping meshes are ordered only roughly.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });

    // Only the layer is tested here; line points are not checked against the view planes.
    for (const LineRenderer* l : LineRenderer::allEnabled())
        if (!OnCulledLayer(camera, *l)) AddLine(l->drawOnTop ? overlayLines : lines, *l, cameraPosition);

    struct Billboard {
        glm::vec3 position;
        float size, depth;
        glm::vec4 color;
    };
    // Blended particles from all systems are collected before sorting, so overlapping systems mix
    // correctly by depth. Additive ones skip this, since a sum does not depend on its order.
    std::vector<Billboard> blended;
    for (const ParticleSystem* ps : ParticleSystem::allEnabled()) {
        if (OnCulledLayer(camera, *ps)) continue;
        const bool additive = ps->blend == BlendMode::Additive;
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const Billboard b{p.position, ps->SizeOf(p), glm::dot(p.position - cameraPosition, forward), ps->ColorOf(p)};
            // Drops particles level with or behind the eye and those without size; the side planes
            // are not tested.
            if (b.depth <= 0 || b.size <= 0) continue;
            if (!additive) {
                blended.push_back(b);
                continue;
            }
            // Spanned by the camera's own right and up, so the quad is parallel to the view plane.
            const glm::vec3 h = right * (b.size * 0.5f), v = up * (b.size * 0.5f);
            PushQuad(additiveParticles, {b.position - h - v, b.color, {0, 0}}, {b.position - h + v, b.color, {0, 1}},
                     {b.position + h + v, b.color, {1, 1}}, {b.position + h - v, b.color, {1, 0}});
        }
    }
    std::stable_sort(blended.begin(), blended.end(), [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
    // Quads are written only after the sort, because the order of the vertices is the order of
    // drawing.
    for (const Billboard& b : blended) {
        const glm::vec3 h = right * (b.size * 0.5f), v = up * (b.size * 0.5f);
        PushQuad(particles, {b.position - h - v, b.color, {0, 0}}, {b.position - h + v, b.color, {0, 1}},
                 {b.position + h + v, b.color, {1, 1}}, {b.position + h - v, b.color, {1, 0}});
    }
}

}  // namespace platform
