/*
 * Finds where a screen point meets a rectangle's plane and expresses it as fractions u and v along
 * the two edges. An overlay is solved in two dimensions, anything else by intersecting a ray,
 * which the camera overload casts first. The containment tests require both fractions to lie in
 * 0..1, while the two conversions accept a point anywhere on the plane. Caller outputs are written
 * only on success.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// Divisors closer to zero than this count as no hit, which keeps the divisions below away from
// zero.
constexpr float kEpsilon = 1e-9f;

// The point as fractions (u along the bottom edge, v along the left edge) of the rectangle.
struct PlaneHit {
    glm::vec3 world;
    float distance;
    float u, v;
};

bool Hit(const RectTransform& rt, glm::vec2 screenPoint, const Ray* rayIn, PlaneHit& out) {
    const auto c = rt.worldCorners();
    const glm::vec3 right = c[3] - c[0], up = c[1] - c[0];
    if (!rayIn) {
        // Overlay: looking straight down +Z at pixels; only x and y matter.
        const float det = right.x * up.y - right.y * up.x;
        if (std::abs(det) < kEpsilon) return false;
        const glm::vec2 d = screenPoint - glm::vec2(c[0]);
        // Solves d = u * right + v * up by Cramer's rule, so rotated and skewed rectangles work
        // too. With right (200, 0), up (0, 100) and d (50, 75), det is 20000, u is 0.25 and v is
        // 0.75.
        out.u = (d.x * up.y - d.y * up.x) / det;
        out.v = (right.x * d.y - right.y * d.x) / det;
        out.world = c[0] + right * out.u + up * out.v;
        out.distance = 0;
        return true;
    }
    const Ray& ray = *rayIn;
    const glm::vec3 n = glm::cross(right, up);
    const float denom = glm::dot(n, ray.direction);
    // The product is near zero for a ray parallel to the plane and also for a rectangle without
    // area, whose normal vanishes.
    if (std::abs(denom) < kEpsilon) return false;
    // The normal needs no normalising, since its length cancels out. The result counts in lengths
    // of ray.direction.
    const float t = glm::dot(n, c[0] - ray.origin) / denom;
    if (t < 0) return false;
    const glm::vec3 p = ray.GetPoint(t);
    const glm::vec3 d = p - c[0];
    // In three dimensions the fractions come from the dot products of d with both edges. For right
    // (2, 0, 0), up (0, 1, 0) and d (1, 0.25, 0), det is 4, u is 0.5 and v is 0.25.
    const float a = glm::dot(right, right), b = glm::dot(right, up), cc = glm::dot(up, up);
    const float det = a * cc - b * b;
    if (std::abs(det) < kEpsilon) return false;
    const float d1 = glm::dot(d, right), d2 = glm::dot(d, up);
    out.u = (cc * d1 - b * d2) / det;
    out.v = (a * d2 - b * d1) / det;
    out.world = p;
    out.distance = t;
    return true;
}

bool Hit(const RectTransform& rt, glm::vec2 screenPoint, const Camera* camera, PlaneHit& out) {
    // The cast picks the ray overload; a bare nullptr would fit both pointer types and be
    // ambiguous.
    if (!camera) return Hit(rt, screenPoint, static_cast<const Ray*>(nullptr), out);
    const Ray ray = camera->ScreenPointToRay(glm::vec3(screenPoint, 0));
    return Hit(rt, screenPoint, &ray, out);
}

bool Inside(const PlaneHit& h) { return h.u >= 0 && h.u <= 1 && h.v >= 0 && h.v <= 1; }

}  // namespace

bool RectTransformUtility::RectangleContainsRay(const RectTransform& rt, glm::vec2 screenPoint, const Ray* ray,
                                                float* distance) {
    PlaneHit h;
    // Hit must come first: it fills h only when it succeeds, and Inside reads u and v.
    if (!Hit(rt, screenPoint, ray, h) || !Inside(h)) return false;
    if (distance) *distance = h.distance;
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rt, glm::vec2 screenPoint,
                                                              const Camera* camera, glm::vec3& world, float* distance) {
    PlaneHit h;
    if (!Hit(rt, screenPoint, camera, h)) return false;
    world = h.world;
    if (distance) *distance = h.distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rt, glm::vec2 screenPoint,
                                                              const Camera* camera, glm::vec2& local) {
    PlaneHit h;
    if (!Hit(rt, screenPoint, camera, h)) return false;
    const Rect r = rt.rect();
    // The fractions carry over to local space without inverting the matrix: x = -50, width 100 and
    // u = 0.25 give -25. Points outside the rectangle extrapolate.
    local = glm::vec2(r.x + h.u * r.width, r.y + h.v * r.height);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, glm::vec2 screenPoint,
                                                        const Camera* camera, float* distance) {
    PlaneHit h;
    if (!Hit(rt, screenPoint, camera, h) || !Inside(h)) return false;
    if (distance) *distance = h.distance;
    return true;
}

}  // namespace platform
