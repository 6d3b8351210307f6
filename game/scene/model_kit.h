#pragma once
// Small helpers the content builders share to assemble models from primitives.

#include <functional>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Sources::ModelKit {

/// A part's pose: translate, then rotate by Euler degrees (Y, then X, then Z), then scale.
glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees = {}, glm::vec3 scale = glm::vec3(1));
/// The mesh built under `key` the first time it is asked for, the same one ever after: models
/// of a kind (every robot a pool holds) share their meshes instead of each building a copy.
/// Meshes are never changed once built, so sharing is safe; the key names what `make` builds.
std::shared_ptr<platform::Mesh> Shared(const std::string& key, const std::function<std::shared_ptr<platform::Mesh>()>& make);
/// A lit, opaque material.
std::shared_ptr<platform::Material> Lit(const std::string& name, glm::vec4 color);
/// A new object drawing `mesh` with `material`, placed at `localPosition` under `parent` (or at the root).
platform::GameObject* Model(const std::string& name, std::shared_ptr<platform::Mesh> mesh,
                            std::shared_ptr<platform::Material> material, glm::vec3 localPosition,
                            platform::Transform* parent = nullptr);
/// An empty object at `localPosition` under `parent` (or at the root).
platform::GameObject* Empty(const std::string& name, glm::vec3 localPosition, platform::Transform* parent = nullptr);
/// A stable pseudo-random number in [0, 1) for an integer pair: for colour variation that does
/// not change between runs.
float Hash01(int a, int b);

}  // namespace Sources::ModelKit
