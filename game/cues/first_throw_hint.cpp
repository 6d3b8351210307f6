/*
 * Runs a looping finger animation over the round, driven by the manager's start, restart and stop
 * events. A round start reads the saved mark to decide whether to show; Update watches the
 * player's busy flag for the first throw and clears the mark if the hint was on screen. While
 * showing, PlanStroke fixes three world points per cycle and Draw projects them through the main
 * camera every frame, so the path stays on the field if the view moves.
 */
#include "game/cues/first_throw_hint.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/enemies/e_state.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace Sources {
namespace {

constexpr float kPressShare = 0.12f, kDrawShare = 0.62f, kLiftShare = 0.72f;
constexpr float kReachWithoutTarget = 6.0f;

// Smooth start and stop: 0, 0.5 and 1 map to themselves, while 0.25 gives about 0.16.
float Ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void FirstThrowHint::OnEnable() {
    Show(false);
    if (auto manager = Game::GameManager()) {
        m_onStart = manager->OnStartGame.Listen(this, &FirstThrowHint::OnRoundStart);
        m_onRestart = manager->OnRestartGame.Listen(this, &FirstThrowHint::OnRoundStart);
        m_onStop = manager->OnStopGame.Listen(this, &FirstThrowHint::OnRoundStop);
    }
}

void FirstThrowHint::OnDisable() {
    m_onStart.Reset();
    m_onRestart.Reset();
    m_onStop.Reset();
}

void FirstThrowHint::OnRoundStart() {
    // A restart ends a round too: one without a throw brings the hint back.
    if (m_inRound) OnRoundStop();
    m_inRound = true;
    // Cleared only after the OnRoundStop call above, which still needs the previous round's value.
    m_threw = false;
    m_time = 0;
    Show(platform::PlayerPrefs::GetInt(kPendingKey, 1) != 0);
}

void FirstThrowHint::OnRoundStop() {
    // The m_inRound test makes a second stop in a row leave the mark alone.
    if (m_inRound && !m_threw) platform::PlayerPrefs::SetInt(kPendingKey, 1);
    m_inRound = false;
    Show(false);
}

void FirstThrowHint::Show(bool on) {
    m_showing = on;
    if (platform::GameObject* finger = m_finger.get()) finger->SetActive(on);
    for (auto& dot : m_trail)
        if (platform::Image* image = dot.get()) image->gameObject()->SetActive(false);
    // Planned here as well as on each wrap, so the first cycle already has a stroke for the
    // current positions.
    if (on) PlanStroke();
}

void FirstThrowHint::Update() {
    if (!m_inRound) return;
    auto player = Game::Player();
    // Latches on the first busy frame, so later throws in the round do not write the preferences
    // again.
    if (player && player->WasBussy && !m_threw) {
        m_threw = true;
        if (m_showing) {
            platform::PlayerPrefs::SetInt(kPendingKey, 0);
            platform::PlayerPrefs::Save();
            Show(false);
        }
    }
    if (!m_showing) return;
    // Real time: the lesson goes on while an interstitial or the pause holds the round.
    const float before = std::fmod(m_time, m_cycleSeconds);
    m_time += platform::Time::unscaledDeltaTime();
    const float t = std::fmod(m_time, m_cycleSeconds);
    // The remainder drops only when a cycle wraps: with 2.2 s, going from 2.19 to 2.21 turns 2.19
    // into 0.01.
    if (t < before) PlanStroke();  // a new stroke: aim at whoever is nearest now
    Draw(t / m_cycleSeconds);
}

void FirstThrowHint::PlanStroke() {
    auto player = Game::Player();
    if (!player) return;
    glm::vec3 from = player->transform()->position();
    from.y = 0;
    // With no robot yet: straight up the field, as far as a quick throw goes.
    glm::vec3 target = from + glm::vec3(0, 0, kReachWithoutTarget);
    float best = 1e9f;
    for (Enemy* robot : platform::FindObjectsOfType<Enemy>()) {
        if (robot->State() == e_State::Die) continue;
        const glm::vec3 at = robot->transform()->position();
        const float d = glm::distance(at, from);
        // Robots level with the player or behind are passed over, since the stroke is meant to run
        // up the field.
        if (at.z > from.z + 0.5f && d < best) {
            best = d;
            target = at;
        }
    }
    target.y = 0;
    // The stroke starts a little in front of the player. With the player at the origin and no
    // robot, its points lie at z 0.8, 6 and 7.2.
    const glm::vec3 ahead = from + glm::vec3(0, 0, 0.8f);
    const glm::vec3 dir = glm::normalize(target - ahead);
    m_stroke = {ahead, target, target + dir * 1.2f};
}

void FirstThrowHint::Draw(float t) {
    const platform::Camera* camera = platform::Camera::main();
    platform::GameObject* finger = m_finger.get();
    if (camera == nullptr || finger == nullptr || m_stroke.size() < 3) return;
    // Along the stroke by its length: the press point, through the robot, a little beyond.
    const float a = glm::distance(m_stroke[0], m_stroke[1]), b = glm::distance(m_stroke[1], m_stroke[2]);
    // Takes a share of the whole length, so speed does not jump at the middle point. With legs of
    // 5.2 and 1.2, share 0.5 is 3.2 along the first leg. The lower bounds avoid dividing by a zero
    // length.
    auto pointAt = [&](float share) {
        const float along = share * (a + b);
        return along <= a ? glm::mix(m_stroke[0], m_stroke[1], along / std::max(a, 1e-3f))
                          : glm::mix(m_stroke[1], m_stroke[2], (along - a) / std::max(b, 1e-3f));
    };
    auto screen = [&](glm::vec3 world) { return glm::vec2(camera->WorldToScreenPoint(world)); };

    // Stays 0 during the press and 1 after the draw, so the tip rests at either end; t = 0.37
    // gives 0.5.
    const float draw = std::clamp((t - kPressShare) / (kDrawShare - kPressShare), 0.0f, 1.0f);
    const glm::vec2 tip = screen(pointAt(Ease(draw)));
    finger->transform().SetPosition({tip.x, tip.y, 0});
    // In over the press, out after the lift; the pressed ring only while the tip is down.
    const float in = std::clamp(t / kPressShare, 0.0f, 1.0f);
    const float out = 1.0f - std::clamp((t - kDrawShare) / (kLiftShare - kDrawShare), 0.0f, 1.0f);
    const float shown = std::min(in, out);
    finger->transform().SetLocalScale(glm::vec3(0.85f + 0.15f * shown));
    if (platform::Image* press = m_press.get()) press->color.a = 0.7f * (t > kPressShare && t < kDrawShare ? 1.0f : 0.0f);
    // The press ring is left out because its alpha is set separately above; the loop below would
    // overwrite it.
    if (m_fingerImages.empty()) {
        for (auto* image : finger->GetComponentsInChildren<platform::Image>(true))
            if (image != m_press.get()) m_fingerImages.emplace_back(image);
    }
    for (auto& ref : m_fingerImages)
        if (platform::Image* image = ref.get()) image->color.a = 0.9f * shown;  // the path shows through

    // The dots the finger has laid so far, fading with the finger.
    const std::size_t n = m_trail.size();
    for (std::size_t i = 0; i < n; ++i) {
        platform::Image* dot = m_trail[i].get();
        if (dot == nullptr) continue;
        // Dots sit at equal shares with the last at the stroke's end: four give 0.25, 0.5, 0.75
        // and 1. Comparing with the same eased share that places the tip makes each appear as the
        // finger reaches it.
        const float at = float(i + 1) / float(n);
        const bool laid = t > kPressShare && Ease(draw) >= at;
        dot->gameObject()->SetActive(laid && t < kLiftShare + 0.1f);
        if (!laid) continue;
        const glm::vec2 p = screen(pointAt(at));
        dot->transform()->SetPosition({p.x, p.y, 0});
        dot->color.a = 0.8f * std::max(out, 0.0f);
    }
}

}  // namespace Sources
