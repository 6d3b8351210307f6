#pragma once
// Switches a robot's blue and red shields and relays a shield's hit to the robot, which hears
// it before the shield breaks.

#include "framework/core/event.h"
#include "game/enemies/shield.h"
#include "platform/scene/script.h"

namespace Sources {

class ShieldsController : public platform::Script {
public:
    // Set in the template; either may be missing.
    platform::Ref<Shield> m_redShield;
    platform::Ref<Shield> m_blueShield;

    /// The robot listens here; dropped when a shield that is not stable breaks.
    Quorvel::Event<> OnShieldHit;

    /// The shield now shown, or null.
    Shield* ActiveShield() const { return m_activeShield.get(); }

    /// No shield shown.
    void DisableAllShields();
    /// Switches every shield off, then shows the blue one (when the template has one).
    void EnableBlueShield();
    /// Switches every shield off, then shows the red one (when the template has one).
    void EnableRedShield();
    /// With both shields present, shows one of them at random, without switching the other off.
    void EnableRandomShield();
    /// A shield was hit: one that is not stable breaks and the robot stops listening.
    void OnShieldHitCallback();

protected:
    void OnEnable() override;

private:
    void Activate(Shield* shield);
    // The robot's handlers as they stand when the hit comes: the robot first, the break second.
    void RelayShieldHit();

    platform::Ref<Shield> m_activeShield;
};

}  // namespace Sources
