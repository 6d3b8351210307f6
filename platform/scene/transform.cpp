/*
 * Keeps each node's pose local to its parent and derives the world pose on demand. Setters funnel
 * into MarkDirty, which raises the change counters and flags the subtree; localToWorldMatrix later
 * rebuilds flagged matrices, ancestors first. World-space setters convert into the parent's space
 * and then use the local ones. Reparenting captures the old world pose before relinking, and tells
 * the GameObject only when the new links and pose are in place.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/app/debug.h"
#include "platform/scene/game_object.h"

namespace platform {

// The rightmost factor acts first, giving Z, then X, then Y. For example (0, 90, 0) turns +Z onto
// +X.
glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m = Ry * Rx * Rz; m[col][row].
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Away from the poles cos x is not zero and cancels in both ratios: column 2 holds sin y and
    // cos y times it, row 1 holds sin z and cos z times it. The threshold is reached about a
    // quarter of a degree short of 90.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold roll into yaw
        // Only the combined turn can be recovered here: at pitch 90, yaw 50 with roll 20 comes
        // back as yaw 30 with roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        // fmod keeps the sign, so -30 becomes 330 here. The next line turns values a rounding
        // error below 360 into 0.
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9999f) deg = 0;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

// Unlinks in both directions so that no neighbour keeps a dangling pointer. Children are not
// deleted; they are left without a parent.
Transform::~Transform() {
    for (Transform* child : _children) child->_parent = nullptr;
    if (_parent) std::erase(_parent->_children, this);
}

namespace {
std::uint64_t g_anyPoseVersion = 0;
}  // namespace

std::uint64_t Transform::anyPoseVersion() { return g_anyPoseVersion; }

// The counters rise even if the node is already dirty, because the subtree walk stops early in
// that case and a second change would otherwise go unnoticed by caches.
void Transform::MarkDirty() {
    ++g_anyPoseVersion;
    ++_version;
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    // A node is cleaned only after its parent, so below a dirty node everything is dirty already:
    // a rig that turns bone after bone walks each subtree once, not once a bone.
    if (_dirty) return;
    _dirty = true;
    for (Transform* c : _children) c->MarkSubtreeDirty();
}

// The node's own count plus its ancestors': a change anywhere up the chain moves it, so moving a
// node never has to visit what hangs below it.
std::uint64_t Transform::poseVersion() const {
    std::uint64_t v = 0;
    for (const Transform* t = this; t; t = t->_parent) v += t->_version;
    return v;
}

// Lifts the sum to one above the old value: with 10 before and 4 now, 7 is added to give 11.
// Caches comparing versions would otherwise miss the move.
void Transform::KeepPoseVersionRising(std::uint64_t before) {
    // A new chain of ancestors may count less than the old one did.
    if (const std::uint64_t now = poseVersion(); now <= before) _version += before - now + 1;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Keeps the quaternion at unit length, so repeated Rotate calls do not build up rounding
    // drift.
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (_dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        // The recursion cleans the parent before this node is marked clean, which is the rule
        // MarkSubtreeDirty's early return depends on.
        _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const glm::mat4& world = localToWorldMatrix();
    // A folder at the origin, unturned and unscaled (a pool's, a scene's root), inverts to itself:
    // every pooled robot's move asks for it.
    return world == glm::mat4(1.0f) ? world : glm::inverse(world);
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

// Composed from the quaternions up the chain rather than read from the matrix, so scale cannot
// distort it.
glm::quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetForward(const glm::vec3& direction) {
    // Normalizing a near-zero vector would give NaN, so the rotation is left as it was.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
// A w of 0 drops the translation, where TransformPoint's 1 keeps it.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
    // A Self delta is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat q = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the node's own axes; on the left, about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // With up almost parallel to the view direction their cross product vanishes, so +Z stands in,
    // as when looking straight down.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : _children) {
        if (c->gameObject() && c->gameObject()->name() == head) {
            if (slash == std::string_view::npos) return c;
            // A failed branch does not end the search: if two children share the name, the second
            // is tried when the first lacks the rest of the path.
            if (Transform* found = c->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// A node counts as a child of itself, which lets SetParent refuse the node itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const int before = GetSiblingIndex();
    std::erase(siblings, this);
    // The node is already out of the list, so size() is the last valid slot: among four siblings,
    // 1 << 30 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // Sibling order is draw order for UI elements.
    if (index != before) OnHierarchyChanged();
}

// Changes the links only; pose, counters and hooks are left to the caller.
void Transform::DetachFromParent() {
    if (_parent) std::erase(_parent->_children, this);
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make '" + gameObject()->name() + "' a child of its own descendant");
        return;
    }
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    // Only a root's handle counts, so it is read before detaching and copied to this node if it
    // becomes a root.
    const int sceneHandle = root()->gameObject()->_sceneHandle;
    const std::uint64_t versionBefore = poseVersion();
    DetachFromParent();
    if (!parent) gameObject()->_sceneHandle = sceneHandle;
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        // The fields are written directly, so the single MarkDirty below covers all three.
        _localPosition = parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(worldPos, 1)) : worldPos;
        _localRotation = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1);
        // World scale 2 under a parent of scale 4 becomes 0.5. A zero parent scale cannot be
        // divided out, so the world value is stored instead.
        _localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // Needs the new parent in place, since the sum is taken over the new chain.
    KeepPoseVersionRising(versionBefore);
    MarkDirty();
    gameObject()->OnParentChanged();
}

}  // namespace platform
