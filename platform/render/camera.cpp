/*
 * Matrices and conversions are computed on request from the camera's fields, its transform and the
 * current screen size, with nothing cached. The projection takes its aspect from pixelRect, so
 * every conversion respects the camera's part of the screen. ScreenPointToRay inverts the combined
 * matrix and ScreenToWorldPoint builds on its ray, while WorldToScreenPoint goes through
 * WorldToViewportPoint. Enabling and disabling maintain the list that main searches.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/app/screen.h"
#include "platform/render/enabled_components.h"
#include "platform/scene/game_object.h"

namespace platform {

// Asked for by every health bar each frame: the few enabled cameras are looked at, not the scene.
// The first in creation order of object, then of component, as a walk over the scene finds it.
Camera* Camera::main() {
    Camera* found = nullptr;
    for (Camera* c : EnabledComponents<Camera>::Get()) {
        const GameObject* obj = c->gameObject();
        if (!c->enabled() || !obj->activeInHierarchy() || !obj->CompareTag("MainCamera")) continue;
        if (found == nullptr) {
            found = c;
            continue;
        }
        const GameObject* best = found->gameObject();
        // The list is in order of enabling, so all of it is searched; the component index decides
        // only between cameras on the same object.
        if (obj->creationOrder() < best->creationOrder() ||
            (obj == best && c->creationIndex() < found->creationIndex()))
            found = c;
    }
    return found;
}

const std::vector<Camera*>& Camera::allCameras() { return EnabledComponents<Camera>::Get(); }
void Camera::OnEnable() { EnabledComponents<Camera>::Add(this); }
void Camera::OnDisable() { EnabledComponents<Camera>::Remove(this); }

Rect Camera::pixelRect() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    return Rect{rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// A rectangle without height gives 1 instead of dividing by zero.
float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Only position and rotation enter, so the object's scale does not affect the view. A point 5
// units ahead ends up at z = -5.
glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const glm::mat4 eye = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // The scene's forward is +Z; OpenGL's eye looks down -Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(eye);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    const Rect r = pixelRect();
    // Maps pixels to -1..1 within the camera's rectangle: at width 800 from x = 0, pixel 200 gives
    // -0.5. A rectangle without size gives the centre.
    const float nx = r.width > 0 ? 2.0f * (screenPoint.x - r.x) / r.width - 1.0f : 0.0f;
    const float ny = r.height > 0 ? 2.0f * (screenPoint.y - r.y) / r.height - 1.0f : 0.0f;
    const glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    glm::vec4 nearP = inv * glm::vec4(nx, ny, -1, 1);
    glm::vec4 farP = inv * glm::vec4(nx, ny, 1, 1);
    // The inverse projection yields homogeneous points, so w must be divided out before they are
    // used as positions.
    nearP /= nearP.w;
    farP /= farP.w;
    return Ray(glm::vec3(nearP), glm::vec3(farP - nearP));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const Ray ray = ScreenPointToRay(screenPoint);
    const glm::vec3 forward = transform()->forward();
    if (orthographic) {
        // The ray starts on the near plane; step to the asked distance along forward.
        return ray.origin + forward * (screenPoint.z - nearClipPlane);
    }
    const glm::vec3 eye = transform()->position();
    // Dividing by this measures z along forward, not along the slanted ray: with a unit direction
    // and along = 0.8, a depth of 4 needs a step of 5.
    const float along = glm::dot(ray.direction, forward);
    if (along <= 1e-6f) return eye;
    return eye + ray.direction * (screenPoint.z / along);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const glm::vec4 clip = projectionMatrix() * worldToCameraMatrix() * glm::vec4(worldPoint, 1);
    const float dist = glm::dot(worldPoint - transform()->position(), transform()->forward());
    // Keeps the division finite for a point in the eye's plane. Behind a perspective camera w is
    // negative and x and y come out mirrored, so callers must check the sign of z.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, dist};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 v = WorldToViewportPoint(worldPoint);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

}  // namespace platform
