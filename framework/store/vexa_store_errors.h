#pragma once
// Every reason the purchase adapter reports, with its key and English text.

#include <map>
#include <string>

#include "framework/store/store_failuer_reason.h"
#include "platform/sdk/purchasing.h"

namespace Quorvel::Store {

class VexaStoreErrors {
public:
    static const Modules::StoreFailuerReason& NotInitialized();
    static const Modules::StoreFailuerReason& NotSupported();
    static const Modules::StoreFailuerReason& NoPurchasingProduct();

    /// The reason for an SDK purchase failure; "Unknown" for a kind the table lacks.
    static const Modules::StoreFailuerReason& Purchase(platform::sdk::PurchaseFailureReason kind);
    static const Modules::StoreFailuerReason& Initialization(platform::sdk::InitializationFailureReason kind);
    /// The message texts alone, by kind.
    static const std::map<platform::sdk::PurchaseFailureReason, std::string>& PurchaseTexts();
    static const std::map<platform::sdk::InitializationFailureReason, std::string>& InitializationTexts();
};

}  // namespace Quorvel::Store
