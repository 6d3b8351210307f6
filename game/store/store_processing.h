#pragma once
// What a bought product gives the player: no-ads in the options, stocks in the session. Blocks
// the interface while a purchase runs and reports failures in the error window.

#include <memory>

#include "framework/core/lifecycle.h"
#include "framework/store/store_failuer_reason.h"
#include "framework/store/store_product.h"
#include "platform/core/object.h"

namespace Sources {

class StoreProcessing : public platform::Object, public Quorvel::ICreateOnRequest {
public:
    StoreProcessing();

    void OnInitializationComplete();
    void OnPurchaseBegin(std::shared_ptr<Quorvel::Modules::StoreProduct> product);
    void OnPurchaseComplete(std::shared_ptr<Quorvel::Modules::StoreProduct> product);
    void OnPurchaseFailed(std::shared_ptr<Quorvel::Modules::StoreProduct> product, const Quorvel::Modules::StoreFailuerReason& reason);
    /// The store will not deliver the purchase again: its transaction leaves the unconfirmed ones.
    void OnPurchaseConfirmed(std::shared_ptr<Quorvel::Modules::StoreProduct> product);

private:
    static void Grant(const Quorvel::Modules::StoreProduct& product);
};

}  // namespace Sources
