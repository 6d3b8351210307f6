#pragma once
// The home is being hit: the screen's edges flash red and an alarm sounds, so a player busy
// aiming up the field still notices the danger behind them. It watches the home's hit points.

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class Image;
}

namespace Sources {

class HomeDangerCue : public platform::Script {
public:
    // Set in the scene.
    /// Strips along the screen's edges, each with its own full opacity in its colour's alpha.
    std::vector<platform::Ref<platform::Image>> m_edges;
    std::string m_alarmSound = "HomeAlarm";
    float m_flashSeconds = 0.5f;
    /// The alarm sounds at most this often, however many robots are shooting.
    float m_alarmInterval = 0.6f;

    /// 1 on the frame of a hit, falling to 0.
    float Flash() const { return m_flash; }
    int Alarms() const { return m_alarms; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Show();

    std::vector<float> m_fullAlpha;
    int m_lastHp = -1;
    float m_flash = 0;
    float m_sinceAlarm = 1e9f;
    int m_alarms = 0;
};

}  // namespace Sources
