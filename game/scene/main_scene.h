#pragma once
// The game scene's root.

#include "framework/core/game_scene.h"

namespace Sources {

class MainScene : public Quorvel::GameScene {
public:
    /// The framework's set-up, then the configuration, the session and the round manager (which
    /// shows the banner).
    void Setup() override;
};

}  // namespace Sources
