#pragma once
// A plain bar over a robot showing its hit points, until the in-game HUD draws the health bars.
// Kept apart from the robot's behaviour so the HUD can take its place without touching it.

#include "platform/scene/script.h"

namespace Sources {

class Enemy;

class RobotHealthBar : public platform::Script {
public:
    platform::Ref<Enemy> m_enemy;
    /// The fill, scaled along X from the bar's left end; and the bar's back.
    platform::Ref<platform::Transform> m_fill;
    platform::Ref<platform::GameObject> m_back;
    float m_width = 0.8f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    int m_shownHp = -1;
    int m_shownMax = -1;
};

}  // namespace Sources
