/*
 * Waits for the trajectory builder's finished path, sends the axe along it and refuses further
 * paths until the flight's completion callback runs ResetPlayer. That same reset also runs on
 * enabling, so the player starts with the axe held.
 */
#include "game/player/player.h"

#include "game/player/axe.h"
#include "game/player/trajectory_builder.h"
#include "game/round/game.h"
#include "platform/animation/animator.h"

namespace Sources {

std::shared_ptr<Player> Game::Player() {
    static platform::Ref<Sources::Player> cache;
    return Cached(cache);
}

Axe* Player::Axe() const { return m_axe.get(); }

void Player::OnEnable() {
    ResetPlayer();
    if (auto builder = Game::TrajectoryBuilder()) m_onComplete = builder->OnComplete.Listen(this, &Player::ThrowgAxe);
}

void Player::OnDisable() {
    m_onComplete.Reset();
}

void Player::ThrowgAxe(std::vector<glm::vec3>& trajectoryPoints) {
    if (WasBussy) return;
    // Set before the flight starts, because the completion callback is what clears it.
    WasBussy = true;
    if (platform::Animator* animator = m_animator.get()) animator->SetTrigger("throw");
    // The points are the builder's own list, passed by reference and consumed by the flight; do
    // not read them after this call.
    if (Sources::Axe* axe = m_axe.get()) axe->StartFLy(trajectoryPoints, [this] { ResetPlayer(); });
}

void Player::ResetPlayer() {
    WasBussy = false;
    if (platform::Animator* animator = m_animator.get()) animator->Rebind();
    if (Sources::Axe* axe = m_axe.get()) axe->ResetAxe();
}

}  // namespace Sources
