/*
 * Chooses a failure's display text: the localized entry only if service, key and entry all exist,
 * otherwise the built-in text.
 */
#include "framework/store/store_failuer_reason.h"

#include "framework/core/game_service_locator.h"
#include "framework/localization/i_localization.h"

namespace Quorvel::Modules {

std::string StoreFailuerReason::localizedText() const {
    auto localization = GameServiceLocator::Localization();
    if (localization && !key.empty() && localization->Exists(key)) return localization->Get(key);
    return text;
}

}  // namespace Quorvel::Modules
