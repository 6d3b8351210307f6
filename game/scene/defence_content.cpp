#include "game/defences/barricade_spawner.h"
#include "game/scene/barricade_model.h"
#include "game/scene/field_layout.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/home_model.h"
#include "game/scene/model_kit.h"
#include "platform/scene/game_object.h"

namespace Sources {

void BuildDefenceContent() {
    using namespace FieldLayout;
    HomeModel::Build();
    Barricade* barricade = BarricadeModel::Build();

    platform::GameObject* spawner = ModelKit::Empty("BarricadeSpawner", {});
    // Inactive while its fields are set: the spawner registers its barricade when created.
    spawner->SetActive(false);
    auto* barricadeSpawner = spawner->AddComponent<BarricadeSpawner>();
    barricadeSpawner->m_barricade = platform::Ref<Barricade>(barricade);
    for (std::size_t i = 0; i < kBarricadePoints.size(); ++i) {
        platform::GameObject* point =
            ModelKit::Empty("BarricadePoint" + std::to_string(i), kBarricadePoints[i], &spawner->transform());
        // Turned a little toward the middle, so the fence faces the robots' lanes.
        point->transform().SetEulerAngles({0, -kBarricadePoints[i].x * 6.0f, 0});
        barricadeSpawner->m_spawnPoints.emplace_back(&point->transform());
    }
    spawner->SetActive(true);
}

}  // namespace Sources
