/*
 * Answers overlap, containment and nearest-point questions for a rotated box. The tests share one
 * method: take the offset from the box centre, project it onto the three axes with dot products,
 * and compare the results with the half extents. This needs unit-length, perpendicular axes, which
 * FromPose gets by normalising the quaternion before making the matrix. The sphere test builds on
 * ClosestPoint, while the box test compares both boxes in this box's frame.
 */
#include "platform/physics/oriented_box.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

OrientedBox OrientedBox::FromPose(const glm::vec3& c, const glm::quat& rotation, const glm::vec3& half) {
    OrientedBox box;
    box.center = c;
    box.axes = glm::mat3_cast(glm::normalize(rotation));
    box.halfExtents = glm::abs(half);
    return box;
}

Aabb OrientedBox::Bounds() const {
    // Sums how far the three half edges reach along each world axis, with signs dropped so that
    // they add up. Half extents of 1 turned 45 degrees about z reach 0.707 + 0.707 = 1.414 in x
    // and y, and 1 in z.
    const glm::vec3 e = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                        glm::abs(axes[2]) * halfExtents.z;
    return {center - e, center + e};
}

bool OrientedBox::Contains(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(glm::dot(d, axes[i])) > halfExtents[i]) return false;
    }
    return true;
}

glm::vec3 OrientedBox::ClosestPoint(const glm::vec3& p) const {
    const glm::vec3 d = p - center;
    glm::vec3 q = center;
    for (int i = 0; i < 3; ++i) {
        // A distance beyond a face stops at the face: 3 along an axis with half extent 1 becomes
        // 1. If no axis clamps, the sum rebuilds p, apart from rounding.
        const float dist = glm::clamp(glm::dot(d, axes[i]), -halfExtents[i], halfExtents[i]);
        q += axes[i] * dist;
    }
    return q;
}

bool OrientedBox::Overlaps(const Sphere& sphere) const {
    const glm::vec3 q = ClosestPoint(sphere.center) - sphere.center;
    return glm::dot(q, q) <= sphere.radius * sphere.radius;
}

bool OrientedBox::Overlaps(const OrientedBox& b) const {
    // Separating axis test in this box's frame (Gottschalk's OBB tree formulation).
    // The epsilon keeps near-parallel edge pairs from producing a false separating axis.
    constexpr float kEps = 1e-6f;
    float R[3][3];
    float AbsR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The cosine between axis i of this box and axis j of b, which lets b's half extents
            // be projected into this box's frame.
            R[i][j] = glm::dot(axes[i], b.axes[j]);
            AbsR[i][j] = std::abs(R[i][j]) + kEps;
        }
    }
    const glm::vec3 dw = b.center - center;
    const float t[3] = {glm::dot(dw, axes[0]), glm::dot(dw, axes[1]), glm::dot(dw, axes[2])};
    const glm::vec3& ea = halfExtents;
    const glm::vec3& eb = b.halfExtents;

    // This box's face normals: the boxes are apart if the centre offset exceeds both reaches added
    // together. Aligned boxes with half extents 1 and centres 2 apart pass, so touching counts as
    // overlap.
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    // The same test on b's face normals, with the offset t turned from this frame onto b's axis j.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        const float rb = eb[j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    // The nine cross products of an edge of this box with an edge of b. A box has no reach along a
    // cross product from the edge that formed it, so each radius has two terms: for i = 0, ra uses
    // ea[1] and ea[2].
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace platform
