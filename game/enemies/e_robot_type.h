#pragma once
// The four kinds of robot, in the order the spawner counts them.

namespace Sources {

enum class e_RobotType : int { SpiderLittle = 0, SpiderBig = 1, InsectLittle = 2, InsectBig = 3 };

}  // namespace Sources
