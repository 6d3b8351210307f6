#pragma once
// The real game scene with helpers to put robots on the field and touch them with a stand-in
// axe: robots come from the spawner's own pools and are set up as the spawner sets them up.

#include <vector>

#include <glm/vec3.hpp>

#include "game/enemies/e_robot_type.h"
#include "tests/game/support/round_fixture.h"

namespace platform {
class GameObject;
}

namespace Sources {
class Enemy;
}

namespace axe_test {

class RobotTest : public RoundTest {
protected:
    /// A robot of the kind from its pool, placed facing the home and initialised; it has not
    /// moved yet.
    Sources::Enemy* Spawn(Sources::e_RobotType type, glm::vec3 position, int id = 0);
    /// Every robot on the field.
    static std::vector<Sources::Enemy*> Robots();
    /// A trigger box on the axe layer, inactive until used.
    platform::GameObject* Axe();
    /// Moves the axe in steps of one frame from `from` to `to` at the axe's speed, then takes
    /// it off the field.
    void Throw(glm::vec3 from, glm::vec3 to);
    /// Active objects of an effect pool, by the effect's template name.
    static int ActiveEffects(const char* prefabName);

    platform::GameObject* m_axe = nullptr;
};

}  // namespace axe_test
