/*
 * Runs one robot from its reset to its removal: it walks to the destination, stops at obstacles or
 * near the home, shoots on a timer, then dies and fades out. InitEnemy or ResetEnemy has to come
 * first, as it sets the hit points and joins the ticks. OnFixedTick probes the surroundings and
 * chooses between Walk and Idle; OnTick acts on that state by moving, shooting or counting down to
 * removal. SetState carries out what entering a state requires, and m_laserHit passes the beam's
 * target from the fixed tick to the shot.
 */
#include "game/enemies/enemy.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "framework/core/game_ticks.h"
#include "framework/sounds/i_game_sound.h"
#include "game/config/game_config.h"
#include "game/defences/barricade.h"
#include "game/defences/home.h"
#include "game/effects/sfx_effects.h"
#include "game/enemies/enemy_destination.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/shields_controller.h"
#include "game/hud_model/counter_scores.h"
#include "game/hud_model/ui_game_effects.h"
#include "game/round/game.h"
#include "platform/animation/animator.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

// Has to stay below the shooting distance, or a robot would halt where it cannot fire at the home.
constexpr float kStopDistanceToHome = 4.5f;
constexpr float kShootDistanceToHome = 7.5f;
constexpr float kProbeLength = 0.5f;
constexpr float kBeamLength = 10.0f;
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kAboveTarget{0, 0.3f, 0};
constexpr glm::vec3 kEffectLift{0, 0.2f, 0};

// A rate of 2 gives 0.5 s between shots. A rate of zero or less gives infinity, which no countdown
// ever brings to zero, so the robot holds its fire.
float FireInterval() {
    const float rate = Balance().RobotFireRate;
    return rate > 0 ? 1.0f / rate : std::numeric_limits<float>::infinity();
}

}  // namespace

// Kept so that ResetEnemy can restore the scale.
void Enemy::Awake() { m_initialScale = transform()->localScale(); }

void Enemy::OnEnable() {
    if (auto spawner = Game::EnemySpawner()) m_onAnnigilation = spawner->OnAnnigilation.Listen(this, &Enemy::OnAnnigilation);
    if (auto barricade = Game::Barricade()) {
        m_onDestroyBarricade = barricade->OnDestroyBarricade().Listen(this, &Enemy::OnDestroyBarricade);
    }
}

void Enemy::OnDisable() {
    HideLaser();
    // Invoked before the list is cleared, so the listeners still hear of the removal.
    m_onRemove.Invoke();
    m_onRemove.Clear();
    m_onDie.Clear();
    m_onAnnigilation.Reset();
    m_onDestroyBarricade.Reset();
    LeaveTicks();
    // Drops delayed calls such as Explosion, so a timer from this life cannot remove the robot
    // after it is enabled again.
    CancelInvoke();
}

void Enemy::InitEnemy(std::function<void()> onDie) {
    m_onUpdateHealth.Clear();
    m_onDie.Clear();
    if (onDie) m_onDie.Add(std::move(onDie));
    ResetEnemy(GetHp());
    // The lift is added to the current position, so the robot must be placed anew before each
    // call: two calls on the same spot would raise an InsectBig by 0.4.
    if (m_type == e_RobotType::InsectBig) transform()->SetPosition(transform()->position() + kUp * 0.2f);
    if (m_type == e_RobotType::InsectLittle) transform()->SetPosition(transform()->position() + kUp * 0.45f);
}

void Enemy::ResetEnemy(int hp) {
    const GameConfig& config = Balance();
    m_idleTimerAfterObstacle = m_idlePeriodAfterObstacle;
    SetAnimationSpeed(config.SpeedOfNonShieldRobots);
    m_moveSpeed = config.SpeedOfNonShieldRobots + m_additiveSpeed;
    if (auto* body = m_boxCollider.get()) body->SetEnabled(true);
    m_isShieldHit = m_isAnnigilated = false;
    if (auto* shields = m_shieldsController.get()) {
        shields->DisableAllShields();
        // The controller clears its list when a shield breaks; each reset attaches again, once.
        shields->OnShieldHit.Remove(this, &Enemy::OnShieldHit);
        shields->OnShieldHit.Add(this, &Enemy::OnShieldHit);
    }
    // The target and the beam are cleared directly, because SetState below returns early for a
    // robot that is already walking.
    m_laserHit = nullptr;
    if (auto* laser = m_lrLaser.get()) {
        laser->SetEnabled(false);
        laser->SetPositionCount(0);
    }
    m_idleTimer = m_intervalIdle;
    m_lazerTimer = 0;
    m_movingTimer = m_intervalMoving;
    m_attackTimer = FireInterval();
    if (auto* animator = m_animator.get()) animator->Rebind();
    SetState(e_State::Walk);
    m_hp = hp;
    if (auto effects = Game::UIGameEffects())
        effects->GetHealthBar(this, {0, 2.7f, 0}, static_cast<float>(hp), static_cast<float>(hp));
    transform()->SetLocalScale(m_initialScale);
    // Removes any motion left from before the reset, so the robot does not start out drifting or
    // spinning.
    if (auto* rb = m_rigidbody.get()) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    // A robot may be reset several times while active; the flag keeps it from joining the ticks
    // twice.
    if (!m_ticking) {
        if (auto ticks = Game::Ticks()) {
            ticks->Add(this);
            m_ticking = true;
        }
    }
}

int Enemy::GetHp() const {
    const GameConfig& config = Balance();
    switch (m_type) {
        case e_RobotType::SpiderLittle: return config.SpiderRobotLittleHP;
        case e_RobotType::SpiderBig: return config.SpiderRobotBigHP;
        case e_RobotType::InsectLittle: return config.InsectRobotLittleHP;
        case e_RobotType::InsectBig: return config.InsectRobotBigHP;
    }
    // Reached only by a value outside the four kinds.
    return config.SpiderRobotLittleHP;
}

void Enemy::SetState(e_State value) {
    // Lets callers ask for the same state on each step without restarting its animation or timers,
    // and makes death score only once.
    if (value == m_state) return;
    // Stored first: a listener of OnDie that damages the robot again finds it dead already.
    m_state = value;
    switch (value) {
        case e_State::Die:
            SetAnimationSpeed(1);
            if (auto scores = Game::CounterScores()) scores->SetScores(scores->Scores() + 1);
            if (auto effects = Game::UIGameEffects()) effects->ShowScorePopup(transform()->position() + kUp * 1.6f, 1);
            if (auto* shields = m_shieldsController.get()) shields->DisableAllShields();
            // A dead robot's body stops colliding while it fades; ResetEnemy switches it on again.
            if (auto* body = m_boxCollider.get()) body->SetEnabled(false);
            HideLaser();
            m_fadeoutTimer = m_fadeoutDelay;
            Trigger("Die");
            m_onDie.Invoke();
            break;
        case e_State::Walk:
            HideLaser();
            Trigger("Walk");
            break;
        case e_State::Idle:
            m_idleTimerAfterObstacle = m_idlePeriodAfterObstacle;
            if (auto* rb = m_rigidbody.get()) {
                rb->SetVelocity(glm::vec3(0.0f));
                rb->SetAngularVelocity(glm::vec3(0.0f));
            }
            HideLaser();
            // A robot that has just stopped waits a full interval before its first shot.
            m_attackTimer = FireInterval();
            Trigger("Idle");
            break;
    }
}

// The additive speed goes into the movement but not into the animation. Enable a shield after
// InitEnemy or ResetEnemy, since a reset brings back the unshielded speed and switches the shields
// off.
void Enemy::ShieldSpeed() {
    const float speed = Balance().SpeedOfShieldRobots;
    SetAnimationSpeed(speed);
    m_moveSpeed = speed + m_additiveSpeed;
}

void Enemy::EnableBlueShield() {
    ShieldSpeed();
    if (auto* shields = m_shieldsController.get()) shields->EnableBlueShield();
}

void Enemy::EnableRedShield() {
    ShieldSpeed();
    if (auto* shields = m_shieldsController.get()) shields->EnableRedShield();
}

void Enemy::EnableRandomShield() {
    ShieldSpeed();
    if (auto* shields = m_shieldsController.get()) shields->EnableRandomShield();
}

void Enemy::OnShieldHit() {
    ShieldsController* shields = m_shieldsController.get();
    Shield* shield = shields ? shields->ActiveShield() : nullptr;
    if (shield == nullptr || !shield->EnableHitEvent()) return;
    // Makes OnTriggerEnter ignore an axe on the body until some collider leaves the trigger.
    m_isShieldHit = true;
    if (auto sfx = Game::SFX_Effects()) sfx->GetHitRobotSFX(shield->transform()->position() + m_effectsOffset);
}

// Looks the active shield up again instead of keeping a pointer, as it may have changed during the
// delay.
void Enemy::OnEnableShieldHitEvent() {
    ShieldsController* shields = m_shieldsController.get();
    if (Shield* shield = shields ? shields->ActiveShield() : nullptr) shield->SetEnableHitEvent(true);
}

void Enemy::OnAnnigilation() {
    if (m_state == e_State::Die) return;
    m_hp = 0;
    m_onUpdateHealth.Invoke();
    if (auto sfx = Game::SFX_Effects()) sfx->GetAnnigilationLightningEnemySFX(Position() + kEffectLift);
    // The delay grows with Id, so robots fall one after another: at 0.1 s per step, Id 3 dies
    // after 0.3 s. Until then the state is unchanged and the robot keeps ticking, though its hit
    // points already read zero.
    Invoke("DieStateInvoking", m_delayKillingAnnigilation * float(Id), [this] { DieStateInvoking(); });
}

void Enemy::DieStateInvoking() {
    // Set before the state changes, so that the Die branch of OnTick ends in Annigilation rather
    // than Explosion.
    m_isAnnigilated = true;
    SetState(e_State::Die);
}

void Enemy::OnDestroyBarricade() {
    if (m_state != e_State::Die) SetState(e_State::Walk);
}

void Enemy::Damage(int value, glm::vec3) {
    if (m_state == e_State::Die) return;
    if (auto sfx = Game::SFX_Effects()) sfx->GetHitRobotSFX(Position() + m_effectsOffset);
    m_hp -= value;
    // Listeners learn the new value before the death is handled.
    m_onUpdateHealth.Invoke();
    if (m_hp <= 0) SetState(e_State::Die);
}

void Enemy::FireToBarricade(glm::vec3 hitPoint) {
    if (m_state == e_State::Die) return;
    auto barricade = Game::Barricade();
    // A barricade taken off the field meanwhile is no target.
    if (!barricade || !barricade->gameObject()->activeInHierarchy()) return;
    Trigger("Attack");
    if (!m_fireSound.empty())
        if (auto sound = Game::Sound()) sound->Play(m_fireSound);
    // Drawn before the damage is dealt. A barricade that falls raises its destroy event inside
    // Damage, which sends this robot back to Walk and hides the beam; in the other order the beam
    // would be drawn on a robot already walking.
    ShowLaser(hitPoint + kAboveTarget);
    barricade->Damage(Balance().RobotDamage, hitPoint + kAboveTarget);
}

void Enemy::FireToHome(glm::vec3 hitPoint) {
    if (m_state == e_State::Die) return;
    auto home = Game::Home();
    if (!home) return;
    Trigger("Attack");
    if (!m_fireSound.empty())
        if (auto sound = Game::Sound()) sound->Play(m_fireSound);
    ShowLaser(hitPoint + kAboveTarget);
    home->Damage(Balance().RobotDamage, hitPoint + kAboveTarget);
}

// Leaves the ticks and then deactivates the robot. OnDisable leaves the ticks once more, which the
// m_ticking flag turns into a no-op.
void Enemy::Explosion() {
    if (auto sfx = Game::SFX_Effects()) sfx->GetExplosionEnemySFX(Position() + kEffectLift);
    LeaveTicks();
    gameObject()->SetActive(false);
}

void Enemy::Annigilation() {
    if (auto sfx = Game::SFX_Effects()) sfx->GetAnnigilationEnemySFX(Position() + kEffectLift);
    LeaveTicks();
    gameObject()->SetActive(false);
}

void Enemy::OnFixedTick() {
    if (m_state == e_State::Die) return;
    const float d = DistanceToHome();
    // A robot standing at the home has arrived, so it casts no more probes and keeps the target it
    // stopped with.
    if (d <= kStopDistanceToHome && m_state == e_State::Idle) return;
    if (ProbeHit()) {
        SetState(e_State::Idle);
        // CastBeam writes the target only on a hit, so the old one has to go first or the robot
        // would keep shooting at it.
        m_laserHit = nullptr;
        CastBeam();
        return;
    }
    // Counts only steps with a clear path, because the branch above returns first. A wait of 0.5 s
    // at steps of 0.02 s lasts about 25 steps; after that the robot walks again, which changes
    // nothing if it already does.
    if (m_idleTimerAfterObstacle > 0)
        m_idleTimerAfterObstacle -= platform::Time::fixedDeltaTime();
    else
        SetState(e_State::Walk);
    // Comes last so that being near the home overrides the Walk just set. With the target cleared,
    // the shots go to the home.
    if (d <= kStopDistanceToHome) {
        SetState(e_State::Idle);
        m_laserHit = nullptr;
    }
}

void Enemy::OnTick(float dt) {
    if (m_state == e_State::Walk) {
        HideLaser();
        Move(dt);
    }
    if (m_state == e_State::Idle) {
        if (auto* rb = m_rigidbody.get()) rb->SetVelocity(glm::vec3(0.0f));
        // The beam's time runs out before the attack timer starts to count, so the two add up: a
        // beam of 0.2 s and a rate of 2 per second give a shot about every 0.7 s.
        if (m_attackTimer > 0) {
            if (m_lazerTimer > 0) {
                m_lazerTimer -= dt;
            } else {
                HideLaser();
                m_attackTimer -= dt;
            }
        }
        if (m_attackTimer <= 0) {
            m_lazerTimer = m_lazerPeriod;
            m_attackTimer = FireInterval();
            platform::GameObject* hit = m_laserHit.get();
            // A beam target takes precedence over the home. With none, a robot held up 6 units
            // away by an obstacle outside the barricade layer still fires at the home, since 6 is
            // within 7.5.
            if (hit != nullptr) {
                if (CheckLayerMaskInLayer(m_barricadeLayer, hit->layer())) FireToBarricade(hit->transform().position());
            } else if (DistanceToHome() <= kShootDistanceToHome) {
                if (auto home = Game::Home()) FireToHome(home->transform()->position());
            }
        }
    }
    if (m_state == e_State::Die) {
        HideLaser();
        if (auto* rb = m_rigidbody.get()) rb->SetVelocity(glm::vec3(0.0f));
        if (m_fadeoutTimer > 0) {
            m_fadeoutTimer -= dt;
        } else if (m_isAnnigilated) {
            // This branch runs on each tick once the fade is over; without the check it would
            // schedule the removal again and again. The delay is staggered by Id here as well.
            if (!IsInvoking("Annigilation"))
                Invoke("Annigilation", m_delayExplosionAnnigilation * float(Id), [this] { Annigilation(); });
        } else if (!IsInvoking("Explosion")) {
            Invoke("Explosion", 0.1f, [this] { Explosion(); });
        }
    }
}

void Enemy::Move(float dt) {
    // A flying robot moves in bursts: m_movingTimer runs down while it travels, then m_idleTimer
    // while it hovers, and then both are refilled. The state stays Walk throughout, so a pause
    // here never leads to shooting.
    if (m_isFlyEnemy) {
        if (m_movingTimer <= 0) {
            if (m_idleTimer > 0) {
                m_idleTimer -= dt;
            } else {
                m_idleTimer = m_intervalIdle;
                m_movingTimer = m_intervalMoving;
            }
            return;
        }
        m_movingTimer -= dt;
    }
    auto destination = Game::EnemyDestination();
    if (!destination) return;
    const glm::vec3 position = Position();
    const glm::vec3 toward = destination->transform()->position() - position;
    const float length = glm::length(toward);
    // Written as a negation so that a NaN length is turned away along with a zero one, before the
    // division below.
    if (!(length > 1e-6f)) return;
    const glm::vec3 next = position + toward / length * m_moveSpeed * dt;
    if (auto* rb = m_rigidbody.get()) {
        rb->MovePosition(next);
        const glm::vec3 v = rb->velocity();
        const float speed = glm::length(v);
        // Caps a velocity the body picked up elsewhere and keeps its direction: (0, 0, 6) at a
        // move speed of 2 becomes (0, 0, 2).
        if (speed > m_moveSpeed) rb->SetVelocity(v / speed * m_moveSpeed);
    } else {
        transform()->SetPosition(next);
    }
}

bool Enemy::ProbeHit() const {
    // An empty mask could match nothing, so the five casts are spared.
    if (m_obstacleLayer == 0) return false;
    const platform::Transform* points[] = {m_raycastTopRightPoint.get(), m_raycastTopLeftPoint.get(),
                                           m_raycastBottomRightPoint.get(), m_raycastBottomLeftPoint.get(),
                                           m_raycastLaserPoint.get()};
    // Points placed straight on the robot share its pose: one world rotation serves them all.
    const platform::Transform* self = transform();
    const glm::quat rotation = self->rotation();
    // Any one hit decides: the rest are not cast.
    for (const platform::Transform* point : points) {
        if (point == nullptr) continue;
        // The shortcut holds only for direct children, whose local pose is relative to the robot
        // itself. A point nested deeper has to be asked for its own world pose.
        const bool child = point->parent() == self;
        const glm::vec3 origin = child ? self->TransformPoint(point->localPosition()) : point->position();
        const glm::vec3 forward = child ? rotation * (point->localRotation() * glm::vec3(0, 0, 1)) : point->forward();
        if (platform::Physics::Raycast(origin, forward, kProbeLength, m_obstacleLayer)) return true;
    }
    return false;
}

// Looks much farther than the probes, 10 units against 0.5, but only for the barricade layer: what
// stops a robot need not be what it shoots at.
void Enemy::CastBeam() {
    const platform::Transform* point = m_raycastLaserPoint.get();
    if (point == nullptr || m_barricadeLayer == 0) return;
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(point->position(), point->forward(), hit, kBeamLength, m_barricadeLayer) &&
        hit.collider != nullptr)
        m_laserHit = platform::Ref<platform::GameObject>(hit.collider->gameObject());
}

void Enemy::ShowLaser(glm::vec3 target) {
    platform::LineRenderer* laser = m_lrLaser.get();
    if (laser == nullptr) return;
    // Without a barrel the beam starts from the robot's own position.
    const glm::vec3 barrel = m_barrelLaser ? m_barrelLaser->position() : Position();
    laser->transform()->SetPosition(barrel);
    laser->SetEnabled(true);
    laser->SetPositions({barrel, target});
}

void Enemy::HideLaser() {
    platform::LineRenderer* laser = m_lrLaser.get();
    // Called on each tick of a walking or dead robot, so it leaves a renderer that is already off
    // and empty alone.
    if (laser == nullptr || (!laser->enabled() && laser->positionCount() == 0)) return;
    laser->SetEnabled(false);
    laser->SetPositionCount(0);
}

void Enemy::SetAnimationSpeed(float value) {
    if (auto* animator = m_animator.get()) animator->speed = value;
}

void Enemy::Trigger(const char* name) {
    if (auto* animator = m_animator.get()) animator->SetTrigger(name);
}

void Enemy::OnTriggerEnter(platform::Collider& other) {
    if (m_state == e_State::Die) return;
    const int layer = other.gameObject()->layer();
    if (CheckLayerMaskInLayer(m_axeLayer, layer) && !m_isShieldHit) {
        if (auto sfx = Game::SFX_Effects()) sfx->GetHitRobotSFX(Position() + m_effectsOffset);
        Damage(Balance().DamageAxe, Position());
        ShieldsController* shields = m_shieldsController.get();
        Shield* shield = shields ? shields->ActiveShield() : nullptr;
        if (shield != nullptr && shield->EnableHitEvent()) {
            // The axe that has just hit the body leaves through the shield: not a shield hit.
            shield->SetEnableHitEvent(false);
            const float axeSpeed = Balance().MoveSpeedAxe;
            // The faster the axe, the shorter the shield stays deaf: at speed 12 it is 6 / 12 *
            // 0.18 = 0.09 s. A speed of zero gives no delay instead of a division by zero.
            const float delay = axeSpeed > 0 ? 6.0f / axeSpeed * 0.18f : 0.0f;
            Invoke("OnEnableShieldHitEvent", delay, [this] { OnEnableShieldHitEvent(); });
        }
    }
    // The state is checked again because the axe branch may have killed the robot in this same
    // call. Running into a barricade removes it without passing through Die, so it earns no score
    // and OnDie is not raised.
    if (CheckLayerMaskInLayer(m_barricadeLayer, layer) && m_state != e_State::Die) Explosion();
}

void Enemy::OnTriggerExit(platform::Collider&) { m_isShieldHit = false; }

void Enemy::LeaveTicks() {
    if (!m_ticking) return;
    m_ticking = false;
    if (auto ticks = Game::Ticks()) ticks->Remove(this);
}

// Prefers the rigidbody, which is what Move drives; the transform serves robots without one.
glm::vec3 Enemy::Position() const {
    if (auto* rb = m_rigidbody.get()) return rb->position();
    return transform()->position();
}

float Enemy::DistanceToHome() const {
    auto home = Game::Home();
    // With no home the distance is infinite, so the robot neither stops for it nor fires at it.
    if (!home) return std::numeric_limits<float>::infinity();
    return glm::distance(Position(), home->transform()->position());
}

}  // namespace Sources
