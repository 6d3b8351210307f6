#include "framework/store/store_button.h"

#include "framework/core/game.h"
#include "framework/store/i_game_store.h"

namespace Quorvel::Store {

void StoreButton::OnPointerClick(platform::PointerEventData&) {
    auto store = Game::Store();
    if (!store) return;
    if (ButtonType == StoreButtonType::Restore) store->RestorePurchases();
    else store->Purchase(Product);
}

}  // namespace Quorvel::Store
