#pragma once
// Places the scene's one barricade at a random spawn point, paid from the player's stock.

#include <vector>

#include "game/defences/barricade.h"
#include "game/round/registered_script.h"

namespace Sources {

class BarricadeSpawner : public RegisteredScript {
public:
    // Set in the scene.
    /// Where the barricade may stand, with its orientation.
    std::vector<platform::Ref<platform::Transform>> m_spawnPoints;
    /// The scene's one barricade; registered with the spawner.
    platform::Ref<Barricade> m_barricade;

    /// Nothing without spawn points, while one stands, or with an empty stock; else one from
    /// the stock and the barricade placed.
    void SpawnBarricade();
    /// Takes the barricade off the field.
    void ResetBarricades();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Sources
