#pragma once
// Where text sits in its rectangle; shared by UI text, the immediate-mode GUI and the renderer.

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace platform
