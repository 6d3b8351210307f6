#pragma once
// A jagged bolt from the sky to the effect's point, drawn anew each time the effect plays and
// fading over its short life.

#include <random>

#include "platform/scene/script.h"

namespace platform {
class LineRenderer;
}

namespace Sources {

class LightningBolt : public platform::Script {
public:
    platform::Ref<platform::LineRenderer> m_line;
    float m_height = 7;
    float m_life = 0.35f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float m_age = 0;
    // Its own stream: drawing a bolt never shifts the game's random sequence.
    std::minstd_rand m_random{0x5eed};
};

}  // namespace Sources
