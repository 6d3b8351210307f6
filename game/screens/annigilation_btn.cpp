#include "game/screens/annigilation_btn.h"

#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/scene/game_object.h"

namespace Sources {

void AnnigilationBtn::OnEnable() {
    auto session = Game::Session();
    const int amount = session ? session->AmountAnnigilation() : 0;
    if (amount <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // The badge follows the stock, so a purchase or a reward shows at once.
    session->OnChangeAmountAnnigilation.Remove(this, &AnnigilationBtn::OnChangeAmountAnnigilation);
    session->OnChangeAmountAnnigilation.Add(this, &AnnigilationBtn::OnChangeAmountAnnigilation);
    OnChangeAmountAnnigilation(amount);
}

void AnnigilationBtn::OnDisable() {
    if (auto session = Game::Session()) session->OnChangeAmountAnnigilation.Remove(this, &AnnigilationBtn::OnChangeAmountAnnigilation);
}

void AnnigilationBtn::OnCall() {
    if (auto spawner = Game::EnemySpawner()) spawner->OnAnnigilationEventCall();
    gameObject()->SetActive(false);
}

void AnnigilationBtn::OnChangeAmountAnnigilation(int value) {
    if (platform::Text* label = m_amountInfo.get()) label->text = std::to_string(value);
}

}  // namespace Sources
