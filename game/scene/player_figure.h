#pragma once
// The player's figure: a small warrior facing the robots, with an idle sway and a throw.

#include <glm/vec3.hpp>

namespace platform {
class Animator;
class GameObject;
class Transform;
}  // namespace platform

namespace Sources::PlayerFigure {

struct Parts {
    platform::GameObject* root = nullptr;
    /// Where the held axe sits.
    platform::Transform* hand = nullptr;
    /// States "Idle" and "Throw"; the trigger "throw" starts the throw from any state.
    platform::Animator* animator = nullptr;
};

Parts Build(glm::vec3 position);

}  // namespace Sources::PlayerFigure
