#pragma once
// One robot: walks (or flies in bursts) toward the enemy destination, stops at what blocks its
// way, shoots the barricade ahead or the home nearby, takes the axe's hits, may carry a shield,
// and leaves the field by exploding or by being annihilated. Robots are pooled: leaving the
// field deactivates the object, which returns it to its pool.

#include <string>

#include <glm/vec3.hpp>

#include "framework/core/event.h"
#include "framework/core/tick_interfaces.h"
#include "game/enemies/e_robot_type.h"
#include "game/enemies/e_state.h"
#include "game/hud_model/i_damage_receiver.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/script.h"

namespace platform {
class Animator;
class BoxCollider;
class LineRenderer;
class Rigidbody;
class Transform;
}  // namespace platform

namespace Sources {

class ShieldsController;

class Enemy : public platform::Script, public IDamageReceiver, public Quorvel::ITick, public Quorvel::IFixedTick {
public:
    // Set in the robot template.
    float m_additiveSpeed = 0;
    e_RobotType m_type = e_RobotType::SpiderLittle;
    /// Receives the triggers "Idle", "Walk", "Attack", "Die" and the playback speed.
    platform::Ref<platform::Animator> m_animator;
    /// The shot's sound name; empty plays nothing.
    std::string m_fireSound;
    platform::Ref<platform::LineRenderer> m_lrLaser;
    platform::Ref<platform::Transform> m_barrelLaser;
    float m_idlePeriodAfterObstacle = 0.5f;
    float m_lazerPeriod = 0.25f;
    float m_fadeoutDelay = 2;
    platform::LayerMask m_obstacleLayer;
    platform::LayerMask m_barricadeLayer;
    platform::LayerMask m_axeLayer;
    platform::Ref<platform::Rigidbody> m_rigidbody;
    bool m_isFlyEnemy = false;
    float m_intervalMoving = 3;
    float m_intervalIdle = 2;
    glm::vec3 m_effectsOffset{0.0f};
    platform::Ref<ShieldsController> m_shieldsController;
    platform::Ref<platform::Transform> m_raycastLaserPoint;
    platform::Ref<platform::Transform> m_raycastTopRightPoint;
    platform::Ref<platform::Transform> m_raycastTopLeftPoint;
    platform::Ref<platform::Transform> m_raycastBottomRightPoint;
    platform::Ref<platform::Transform> m_raycastBottomLeftPoint;
    float m_delayExplosionAnnigilation = 0.1f;
    float m_delayKillingAnnigilation = 0.075f;
    platform::Ref<platform::BoxCollider> m_boxCollider;

    /// The robot's number within its landing; set by the spawner.
    int Id = 0;

    e_RobotType RobotType() const { return m_type; }
    int HP() const override { return m_hp; }
    platform::GameObject* OwnerReceiver() override { return gameObject(); }
    Quorvel::Event<>& OnUpdateHealth() override { return m_onUpdateHealth; }
    Quorvel::Event<>& OnDie() override { return m_onDie; }
    Quorvel::Event<>& OnRemove() override { return m_onRemove; }
    e_State State() const { return m_state; }
    /// Nothing when unchanged; entering Die scores one point.
    void SetState(e_State value);

    /// Called by the spawner right after placing the robot; `onDie` may be empty.
    void InitEnemy(std::function<void()> onDie);
    /// The starting condition with `hp` hit points, walking.
    void ResetEnemy(int hp);
    /// The configured hit points of this kind.
    int GetHp() const;

    void EnableBlueShield();
    void EnableRedShield();
    void EnableRandomShield();
    void OnShieldHit();
    void OnAnnigilation();
    void OnDestroyBarricade();

    /// Ignored while dying; the hit point is not used.
    void Damage(int value, glm::vec3 hitPointPos) override;
    void FireToBarricade(glm::vec3 hitPoint);
    void FireToHome(glm::vec3 hitPoint);
    /// Blows up at once and leaves the field, without score.
    void Explosion();
    /// Leaves the field in the annihilation's blast.
    void Annigilation();
    void DieStateInvoking();
    void OnEnableShieldHitEvent();
    static bool CheckLayerMaskInLayer(platform::LayerMask mask, int layer) { return mask.Contains(layer); }

    void OnTick(float dt) override;
    void OnFixedTick() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    bool IsShieldHit() const { return m_isShieldHit; }
    /// The robot's walk speed now.
    float MoveSpeed() const { return m_moveSpeed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Move(float dt);
    void HideLaser();
    void ShowLaser(glm::vec3 target);
    void SetAnimationSpeed(float value);
    void Trigger(const char* name);
    void ShieldSpeed();
    bool ProbeHit() const;
    void CastBeam();
    void LeaveTicks();
    glm::vec3 Position() const;
    float DistanceToHome() const;

    Quorvel::Event<> m_onUpdateHealth, m_onDie, m_onRemove;
    int m_hp = 0;
    float m_idleTimerAfterObstacle = 0;
    float m_idleTimer = 0;
    float m_lazerTimer = 0;
    float m_movingTimer = 0;
    float m_attackTimer = 0;
    float m_fadeoutTimer = 0;
    glm::vec3 m_initialScale{1.0f};
    platform::Ref<platform::GameObject> m_laserHit;
    bool m_isShieldHit = false;
    bool m_isAnnigilated = false;
    float m_moveSpeed = 0;
    e_State m_state = e_State::Idle;
    bool m_ticking = false;
    Quorvel::ScopedListener m_onAnnigilation;
    Quorvel::ScopedListener m_onDestroyBarricade;
};

}  // namespace Sources
