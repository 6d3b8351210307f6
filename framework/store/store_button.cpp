#include "framework/store/store_button.h"

#include "framework/core/game.h"
#include "framework/store/i_game_store.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"

namespace Quorvel::Store {

void StoreButton::OnPointerClick(platform::PointerEventData&) {
    // A buy button greyed out (store not ready, product missing) must not buy.
    if (auto* selectable = GetComponent<platform::Selectable>(); selectable && !selectable->IsInteractable()) return;
    auto store = Game::Store();
    if (!store) return;
    if (ButtonType == StoreButtonType::Restore) store->RestorePurchases();
    else store->Purchase(Product);
}

}  // namespace Quorvel::Store
