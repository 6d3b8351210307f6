#include "game/defences/barricade.h"
#include "game/defences/barricade_spawner.h"
#include "game/defences/home.h"
#include "game/scene/field_layout.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/model_kit.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

using ModelKit::At;

// A small fortified house: stone walls on a plinth, a steep roof, towers with battlements at
// the corners facing the robots, the door and lit windows on the player's side.
std::shared_ptr<platform::Mesh> HomeMesh() {
    const glm::vec4 stone{0.78f, 0.74f, 0.66f, 1}, plinth{0.55f, 0.52f, 0.48f, 1}, roof{0.72f, 0.25f, 0.18f, 1},
        wood{0.45f, 0.3f, 0.18f, 1}, glass{1.0f, 0.85f, 0.45f, 1}, towerStone{0.7f, 0.67f, 0.6f, 1};
    using platform::Mesh;
    std::vector<Mesh::Part> parts = {
        {Mesh::Box({3.2f, 0.3f, 2.4f}), At({0, 0.15f, 0}), plinth},
        {Mesh::Box({2.6f, 1.6f, 1.9f}), At({0, 1.1f, 0}), stone},
        {Mesh::Cone(1.9f, 1.3f, 4), At({0, 2.55f, 0}, {0, 45, 0}), roof},
        {Mesh::Box({0.55f, 0.9f, 0.08f}), At({0, 0.75f, -0.96f}), wood},
        {Mesh::Box({0.4f, 0.35f, 0.06f}), At({-0.8f, 1.3f, -0.96f}), glass},
        {Mesh::Box({0.4f, 0.35f, 0.06f}), At({0.8f, 1.3f, -0.96f}), glass},
        {Mesh::Box({0.3f, 0.7f, 0.3f}), At({0.7f, 2.6f, -0.3f}), plinth},
    };
    for (int side : {-1, 1}) {
        parts.push_back({Mesh::Cylinder(0.38f, 2.3f, 10), At({side * 1.45f, 1.15f, 0.95f}), towerStone});
        for (int i = 0; i < 5; ++i) {
            const float a = glm::radians(72.0f * float(i));
            parts.push_back({Mesh::Box({0.16f, 0.2f, 0.16f}),
                             At({side * 1.45f + 0.3f * std::cos(a), 2.4f, 0.95f + 0.3f * std::sin(a)}), towerStone});
        }
    }
    return Mesh::Merge(parts);
}

std::shared_ptr<platform::Mesh> BarricadeMesh() {
    using platform::Mesh;
    const glm::vec4 wood{0.55f, 0.38f, 0.22f, 1}, dark{0.4f, 0.27f, 0.16f, 1}, metal{0.6f, 0.62f, 0.66f, 1};
    std::vector<Mesh::Part> parts = {
        {Mesh::Box({2.6f, 0.22f, 0.22f}), At({0, 0.45f, 0}), wood},
        {Mesh::Box({2.6f, 0.22f, 0.22f}), At({0, 0.95f, 0}), wood},
    };
    for (float x : {-1.1f, 0.0f, 1.1f}) {
        parts.push_back({Mesh::Box({0.18f, 1.5f, 0.18f}), At({x, 0.75f, -0.05f}), dark});
        parts.push_back({Mesh::Cone(0.12f, 0.3f, 6), At({x, 1.5f, -0.05f}), metal});
    }
    return Mesh::Merge(parts);
}

}  // namespace

void BuildDefenceContent() {
    using namespace FieldLayout;
    platform::GameObject* home = ModelKit::Model("Home", HomeMesh(), ModelKit::Lit("Home", glm::vec4(1)), kHomePosition);
    home->AddComponent<Home>();

    platform::GameObject* barricade =
        ModelKit::Model("Barricade", BarricadeMesh(), ModelKit::Lit("Barricade", glm::vec4(1)), kBarricadePoints[1]);
    barricade->SetLayer(kBarricadeLayer);
    auto* barricadeComponent = barricade->AddComponent<Barricade>();

    // Inactive while its fields are set: the spawner registers its barricade when created.
    platform::GameObject* spawner = platform::GameObject::Create("BarricadeSpawner");
    spawner->SetActive(false);
    auto* barricadeSpawner = spawner->AddComponent<BarricadeSpawner>();
    barricadeSpawner->m_barricade = platform::Ref<Barricade>(barricadeComponent);
    spawner->SetActive(true);
}

}  // namespace Sources
