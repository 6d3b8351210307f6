#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
// +Z is forward, +Y up, +X right; angles in degrees, applied Z, then X, then Y.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

enum class Space { World, Self };

class Transform : public Component {
public:
    ~Transform() override;

    glm::vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// World scale, ignoring any skew from rotated parents.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& direction);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    /// Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    /// Rotation and scale.
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    /// Turns forward toward the point, keeping `worldUp` as up where it can.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    /// Null for a root object.
    Transform* parent() const { return _parent; }
    /// Moves under `parent` (null: to the root). With worldPositionStays the world pose is kept.
    /// Activation follows the new parent; a parent cannot become its own descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    /// Null when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    /// A child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    /// Bumped whenever this transform's world pose may have changed.
    std::uint64_t poseVersion() const;
    /// Bumped whenever any transform's pose may have changed; lets caches skip a scan when still.
    static std::uint64_t anyPoseVersion();

protected:
    /// A parent change of this or an ancestor; RectTransform re-lays itself out here.
    virtual void OnHierarchyChanged() {}
    void MarkDirty();

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void MarkSubtreeDirty();
    /// After a parent change: raises this node's own count so its pose version still only grows.
    void KeepPoseVersionRising(std::uint64_t before);

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable bool _dirty = true;
    mutable std::uint64_t _version = 0;
};

/// A rotation of the engine's Euler angles in degrees (Z, then X, then Y).
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace platform
