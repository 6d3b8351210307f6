#pragma once
// One pointer event as a finger gives it: pressed, moved or lifted at a place in pixels from the
// screen's bottom-left, as the hosts take it.

#include <glm/vec2.hpp>

namespace Sources {

struct BotInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    glm::vec2 position{0.0f};
};

}  // namespace Sources
