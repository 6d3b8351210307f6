#pragma once
// What robots, the home and the barricade share: hit points that can be damaged, and the
// events the health bars follow.

#include <glm/vec3.hpp>

#include "framework/core/event.h"

namespace platform {
class GameObject;
}

namespace Sources {

class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;

    virtual int HP() const = 0;
    /// The scene object whose position a health bar follows.
    virtual platform::GameObject* OwnerReceiver() = 0;
    /// After every change of hit points.
    virtual Quorvel::Event<>& OnUpdateHealth() = 0;
    /// When the hit points reach 0 or less.
    virtual Quorvel::Event<>& OnDie() = 0;
    /// When the object leaves the field.
    virtual Quorvel::Event<>& OnRemove() = 0;
    /// Takes `value` points of damage at a world point.
    virtual void Damage(int value, glm::vec3 hitPointPos) = 0;
};

}  // namespace Sources
