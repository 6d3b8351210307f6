#pragma once

#include "framework/input/game_input.h"

namespace Quorvel::Processing {

/// Input over the 2D colliders: a point test where the pointer meets the x-y plane.
class GameInput2D : public GameInput {
public:
    GameInput2D() : GameInput("GameInput2D") {}

protected:
    void Raycast(glm::vec2 screenPoint, EventType e, int id) override;
};

}  // namespace Quorvel::Processing
