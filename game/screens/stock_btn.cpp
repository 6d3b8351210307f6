/*
 * Enabling the button reads its stock through the member pointers given by the subclass, then
 * either hides the button or subscribes its badge to the stock's changes; disabling ends the
 * subscription.
 */
#include "game/screens/stock_btn.h"

#include <string>

#include "framework/localization/localization.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/scene/game_object.h"

namespace Sources {

void StockBtn::OnEnable() {
    auto session = Game::Session();
    // No session counts as an empty stock, so the code past the check below can dereference the
    // session.
    const int amount = session ? ((*session).*_amount)() : 0;
    if (amount <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // The badge follows the stock, so a purchase or a reward shows at once.
    m_onAmountChanged = ((*session).*_changed).Listen(this, &StockBtn::ShowAmount);
    ShowAmount(amount);
}

void StockBtn::OnDisable() { m_onAmountChanged.Reset(); }

void StockBtn::OnCall() {
    Use();
    gameObject()->SetActive(false);
}

void StockBtn::ShowAmount(int value) {
    platform::Text* label = m_amountInfo.get();
    if (label == nullptr) return;
    label->text = Quorvel::Localization::Localization::Format(_badge, {std::to_string(value)});
}

}  // namespace Sources
