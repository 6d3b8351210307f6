#pragma once
// Builds the game scene: the field, its camera and light, and each subsystem's content. Each
// Build* function lives in the content file of its subsystem.

namespace platform {
class Transform;
}

namespace Sources {

/// The whole game scene; registered as "Game".
void BuildGameScene();

/// Camera, light, sky, ground, the field's edges and the backdrop.
void BuildEnvironment();
/// The spawner with its pools and spawn points, and the robots' destination.
void BuildEnemyContent();
/// The pooled hit, death and annihilation effects.
void BuildEffectContent();
/// The home, the barricade and its spawner.
void BuildDefenceContent();
/// The player, the axe and the aiming.
void BuildPlayerContent();
/// The in-game interface pieces the round needs (health bars, score).
void BuildScreenContent();

}  // namespace Sources
