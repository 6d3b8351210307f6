#include "game/screens/barricade_btn.h"

#include "game/defences/barricade_spawner.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/scene/game_object.h"

namespace Sources {

void BarricadeBtn::OnEnable() {
    auto session = Game::Session();
    const int amount = session ? session->AmountBarricade() : 0;
    if (amount <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // The badge follows the stock, so a purchase or a reward shows at once.
    session->OnChangeAmountBarricade.Remove(this, &BarricadeBtn::OnChangeAmountBarricade);
    session->OnChangeAmountBarricade.Add(this, &BarricadeBtn::OnChangeAmountBarricade);
    OnChangeAmountBarricade(amount);
}

void BarricadeBtn::OnDisable() {
    if (auto session = Game::Session()) session->OnChangeAmountBarricade.Remove(this, &BarricadeBtn::OnChangeAmountBarricade);
}

void BarricadeBtn::OnCall() {
    if (auto spawner = Game::BarricadeSpawner()) spawner->SpawnBarricade();
    gameObject()->SetActive(false);
}

void BarricadeBtn::OnChangeAmountBarricade(int value) {
    if (platform::Text* label = m_amountInfo.get()) label->text = std::to_string(value);
}

}  // namespace Sources
