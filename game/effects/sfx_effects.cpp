/*
 * Turns each event of the fight into a pooled visual effect plus a sound, and for the two enemy
 * explosions a camera shake. The public methods only choose the pool, the lift, the sound and the
 * shake; Play does the work for all of them. ResetAllSFX empties the screen by releasing the
 * pools.
 */
#include "game/effects/sfx_effects.h"

#include "framework/common/scene_object_pool.h"
#include "framework/sounds/i_game_sound.h"
#include "game/effects/camera_shake.h"
#include "game/round/game.h"
#include "platform/scene/game_object.h"

namespace Sources {

std::shared_ptr<SFX_Effects> Game::SFX_Effects() {
    static platform::Ref<Sources::SFX_Effects> cache;
    return Cached(cache);
}

namespace {

constexpr float kSoundDelay = 0.1f;

}  // namespace

void SFX_Effects::GetHitRobotSFX(glm::vec3 position) { Play(m_hitEnemyEffectPool, position, 0, "MetallImpact"); }

void SFX_Effects::GetHitBarricadeSFX(glm::vec3 position) {
    Play(m_hitBarricadeEffectPool, position, 0, "BarricadeImpact");
}

void SFX_Effects::GetFadeoutEnemySFX(glm::vec3 position) {
    Play(m_fadeoutEnemyEffectPool, position, 0, "FadeoutEnemy");
}

void SFX_Effects::GetExplosionEnemySFX(glm::vec3 position) {
    // The effect is lifted above the given point: a position at height 1.0 shows it at 1.4.
    Play(m_explosionEnemyEffectPool, position, 0.4f, "ExplosionEnemy");
    CameraShake::Add(0.3f);
}

void SFX_Effects::GetAnnigilationEnemySFX(glm::vec3 position) {
    Play(m_annigilationEnemyEffectPool, position, 0.4f, "ExplosionEnemy");
    CameraShake::Add(0.2f);
}

// Adds no shake: this marks the moment a robot is struck, and the shake comes with
// GetAnnigilationEnemySFX when that robot vanishes.
void SFX_Effects::GetAnnigilationLightningEnemySFX(glm::vec3 position) {
    Play(m_annigilationLightningEnemyEffectPool, position, 0.2f, "AnnigilationEnemy");
}

void SFX_Effects::GetSpawnBarricadeSFX(glm::vec3 position) {
    Play(m_spawnBarricadeEffectPool, position, 0, "SpawnBarricade");
}

void SFX_Effects::ResetAllSFX() {
    // Lists the pools by hand, so a new pool has to be added here too, or its effects would stay
    // on screen after a reset.
    for (const auto* pool : {&m_hitEnemyEffectPool, &m_hitBarricadeEffectPool, &m_fadeoutEnemyEffectPool,
                             &m_explosionEnemyEffectPool, &m_spawnBarricadeEffectPool, &m_annigilationEnemyEffectPool,
                             &m_annigilationLightningEnemyEffectPool})
        if (SceneObjectPool* p = pool->get()) p->ReleaseAll();
}

// Both the pool and the effect it hands out may be null; either way only the picture is skipped.
void SFX_Effects::Play(const platform::Ref<SceneObjectPool>& pool, glm::vec3 position, float upwardOffset,
                       const std::string& sound) {
    // A missing template shows nothing; the sound still tells the player what happened.
    if (SceneObjectPool* p = pool.get())
        if (platform::GameObject* effect = p->Get()) effect->transform().SetPosition(position + glm::vec3(0, upwardOffset, 0));
    // Outside the pool check, so the sound is requested even when no effect could be placed.
    if (auto module = Game::Sound()) module->Play(sound, kSoundDelay);
}

}  // namespace Sources
