#pragma once
// Places the barricade from the player's stock.

#include "game/defences/barricade.h"
#include "game/round/registered_script.h"

namespace Sources {

class BarricadeSpawner : public RegisteredScript {
public:
    /// The scene's one barricade; registered with the spawner.
    platform::Ref<Barricade> m_barricade;

    /// Places the barricade from the stock; nothing when it stands already or the stock is empty.
    void SpawnBarricade();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Sources
