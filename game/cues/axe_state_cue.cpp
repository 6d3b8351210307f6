/*
 * Works out each frame where the axe is, from the player's busy flag and the points left on the
 * axe's mover, and paints two ring meshes to match. LateUpdate compares the fresh state with the
 * stored one to notice a return, then calls Show, which alone advances the clock and fades the
 * flash.
 */
#include "game/cues/axe_state_cue.h"

#include <algorithm>
#include <cmath>

#include "framework/sounds/i_game_sound.h"
#include "game/player/axe.h"
#include "game/player/player.h"
#include "game/player/trajectory_mover.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

constexpr glm::vec3 kReadyColour{1.0f, 0.8f, 0.3f};
constexpr glm::vec3 kAwayColour{0.55f, 0.62f, 0.75f};
constexpr glm::vec3 kFlashColour{1.0f, 1.0f, 0.85f};
constexpr float kFlashSeconds = 0.35f;
constexpr float kCloseInSeconds = 0.45f;

// An alpha of 0.01 or less switches the object off, which is how Show hides the wave. Only x and z
// are scaled; y keeps its value.
void Paint(platform::MeshRenderer* r, glm::vec3 colour, float alpha, float scale) {
    if (r == nullptr) return;
    r->gameObject()->SetActive(alpha > 0.01f);
    platform::Material& m = r->OwnMaterial();
    m.color = glm::vec4(colour, alpha);
    r->transform()->SetLocalScale({scale, r->transform()->localScale().y, scale});
}

}  // namespace

void AxeStateCue::OnEnable() {
    // Taken before the first LateUpdate, so enabling with the axe in hand is not counted as a
    // return.
    m_state = Observe();
    m_flash = 0;
    m_readyCues = 0;
    Show(0);
}

AxeStateCue::State AxeStateCue::Observe() const {
    auto player = Game::Player();
    if (!player || !player->WasBussy) return State::Ready;
    const Axe* axe = player->Axe();
    const TrajectoryMover* mover = axe ? axe->m_trajectoryMover.get() : nullptr;
    // One point or none left means the last leg. A busy player without an axe or mover reads as
    // Out.
    return mover != nullptr && mover->PointsLeft() <= 1 ? State::Returning : State::Out;
}

void AxeStateCue::LateUpdate() {
    const State now = Observe();
    const float dt = platform::Time::deltaTime();
    if (now == State::Ready && m_state != State::Ready) {
        // Back in the hand at the end of a flight; a round that stops mid-flight only resets it.
        auto manager = Game::GameManager();
        if (m_state == State::Returning && manager && !manager->GameOver) {
            m_flash = 1;
            ++m_readyCues;
            if (auto sound = Game::Sound()) sound->Play(m_readySound);
        }
    }
    m_state = now;
    Show(dt);
}

void AxeStateCue::Show(float dt) {
    m_time += dt;
    // Falls from 1 to 0 in 0.35 s: a 0.07 s frame takes off 0.2.
    m_flash = std::max(0.0f, m_flash - dt / kFlashSeconds);
    switch (m_state) {
        case State::Ready: {
            const float breathe = 0.5f + 0.5f * std::sin(m_time * 3.0f);
            const glm::vec3 colour = glm::mix(kReadyColour, kFlashColour, m_flash);
            Paint(m_ring.get(), colour, 0.55f + 0.1f * breathe + 0.45f * m_flash, 1.0f + 0.03f * breathe + 0.5f * m_flash);
            // The burst: out from the feet and gone.
            Paint(m_wave.get(), kFlashColour, 0.8f * m_flash, 1.0f + 1.6f * (1 - m_flash));
            break;
        }
        case State::Out:
            Paint(m_ring.get(), kAwayColour, 0.3f, 0.9f);
            Paint(m_wave.get(), kAwayColour, 0, 1);
            break;
        case State::Returning: {
            // Runs 0 to 1 every 0.45 s; halfway, the wave has alpha 0.35 and scale 1.7.
            const float phase = std::fmod(m_time, kCloseInSeconds) / kCloseInSeconds;
            Paint(m_ring.get(), glm::mix(kAwayColour, kReadyColour, 0.5f), 0.45f, 0.95f);
            Paint(m_wave.get(), kReadyColour, 0.7f * phase, 2.4f - 1.4f * phase);
            break;
        }
    }
}

}  // namespace Sources
