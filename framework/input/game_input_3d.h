#pragma once

#include "framework/input/game_input.h"

namespace Quorvel::Processing {

/// Input over the 3D colliders: a ray from the main camera through the pointer, on the default layers.
class GameInput3D : public GameInput {
public:
    GameInput3D() : GameInput("GameInput3D") {}

protected:
    void Raycast(glm::vec2 screenPoint, EventType e, int id) override;
};

}  // namespace Quorvel::Processing
