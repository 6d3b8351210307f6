#include "game/enemies/enemy_destination.h"
#include "game/enemies/enemy_spawner.h"
#include "game/scene/field_layout.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/model_kit.h"
#include "platform/scene/game_object.h"

namespace Sources {

void BuildEnemyContent() {
    using namespace FieldLayout;
    ModelKit::Empty("EnemyDestination", kEnemyDestination)->AddComponent<EnemyDestination>();
    platform::GameObject* spawner = ModelKit::Empty("EnemySpawner", {});
    platform::GameObject* points = ModelKit::Empty("SpawnPoints", {});
    for (int k = 0; k < kSpawnPointCount; ++k) {
        platform::GameObject* p = ModelKit::Empty("SpawnPoint" + std::to_string(k), SpawnPoint(k), &points->transform());
        p->transform().SetEulerAngles({0, 180, 0});  // facing the home
    }
    spawner->AddComponent<EnemySpawner>();
}

}  // namespace Sources
