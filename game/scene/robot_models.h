#pragma once
// The four robot models, built from primitives on a robot's root: a low, wide little spider
// with four long legs, a tall armoured big spider with six legs and twin guns, a small hovering
// insect with one pair of wings and a long-bodied big insect with two. Metallic greys, one
// saturated accent colour per kind. The model faces local +Z.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/enemies/e_robot_type.h"

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace Sources::RobotModels {

/// Where a built model's parts sit, for the colliders, rays, shields and bar put around it.
struct Shape {
    /// The body volume's centre and size.
    glm::vec3 bodyCenter{0.0f};
    glm::vec3 bodySize{1.0f};
    /// Where the laser leaves the model.
    glm::vec3 barrel{0.0f};
    /// The shield dome's centre (at its base) and radius.
    glm::vec3 shieldCenter{0.0f};
    float shieldRadius = 0.7f;
    /// How long one walk (or hover) cycle takes at speed 1.
    float stepSeconds = 0.7f;
    glm::vec4 accent{1.0f};
};

/// Builds the model under `root` (with its RobotRig and Animator) and says where it sits.
/// The body's object (whose drawing the skin dresses) is returned in `bodyObject`.
Shape Build(e_RobotType type, platform::GameObject& root, platform::GameObject*& bodyObject);

/// The body materials a kind is dressed in, one chosen each time a robot comes back.
const std::vector<std::shared_ptr<platform::Material>>& Skins(e_RobotType type);

}  // namespace Sources::RobotModels
