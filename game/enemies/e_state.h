#pragma once
// What a robot is doing.

namespace Sources {

enum class e_State : int { Idle = 0, Walk = 1, Die = 2 };

}  // namespace Sources
