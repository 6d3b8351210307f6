/*
 * Keeps at most one shield recorded as active and turns its hits into the robot's OnShieldHit
 * event. Enabling the component hides both shields, so a robot starts each life bare until one of
 * the Enable methods calls Activate. A hit then runs two handlers in order: the relay to the
 * robot, then the break.
 */
#include "game/enemies/shields_controller.h"

#include "platform/app/random.h"
#include "platform/scene/game_object.h"

namespace Sources {

void ShieldsController::OnEnable() { DisableAllShields(); }

void ShieldsController::DisableAllShields() {
    m_activeShield = nullptr;
    if (Shield* red = m_redShield.get()) red->gameObject()->SetActive(false);
    if (Shield* blue = m_blueShield.get()) blue->gameObject()->SetActive(false);
}

void ShieldsController::EnableBlueShield() {
    DisableAllShields();
    Activate(m_blueShield.get());
}

void ShieldsController::EnableRedShield() {
    DisableAllShields();
    Activate(m_redShield.get());
}

void ShieldsController::EnableRandomShield() {
    Shield* red = m_redShield.get();
    Shield* blue = m_blueShield.get();
    if (red == nullptr || blue == nullptr) return;
    Activate(platform::Random::Range(0, 2) == 0 ? blue : red);
}

// A shield drops its listeners whenever it is disabled, so both handlers have to be attached again
// on each activation.
void ShieldsController::Activate(Shield* shield) {
    if (shield == nullptr) return;
    m_activeShield = platform::Ref<Shield>(shield);
    shield->gameObject()->SetActive(true);
    // The shields are this robot's own children and live as long as it: attached for good, once
    // (remove, then add), not for a span a holder would bound.
    shield->OnHitShield.Remove(this, &ShieldsController::RelayShieldHit);
    shield->OnHitShield.Add(this, &ShieldsController::RelayShieldHit);
    shield->OnHitShield.Remove(this, &ShieldsController::OnShieldHitCallback);
    shield->OnHitShield.Add(this, &ShieldsController::OnShieldHitCallback);
}

void ShieldsController::RelayShieldHit() { OnShieldHit.Invoke(); }

void ShieldsController::OnShieldHitCallback() {
    Shield* active = m_activeShield.get();
    // A stable shield ends here and stays active, so later hits keep reaching the robot.
    if (active == nullptr || active->StableShield()) return;
    // The relay has already run for this hit; clearing only silences later ones.
    OnShieldHit.Clear();
    active->gameObject()->SetActive(false);
    m_activeShield = nullptr;
}

}  // namespace Sources
