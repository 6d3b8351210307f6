#pragma once
// The store service: products by name, purchases and restores.

#include <memory>
#include <string>

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "framework/store/store_failuer_reason.h"
#include "framework/store/store_product.h"

namespace Quorvel::Modules {

class IGameStore : public virtual IGameModule {
public:
    virtual Event<>& OnInitializationComplete() = 0;
    virtual Event<const StoreFailuerReason&>& OnInitializationFailed() = 0;
    virtual Event<std::shared_ptr<StoreProduct>>& OnPurchaseBegin() = 0;
    virtual Event<std::shared_ptr<StoreProduct>>& OnPurchaseComplete() = 0;
    /// The product may be empty.
    virtual Event<std::shared_ptr<StoreProduct>, const StoreFailuerReason&>& OnPurchaseFailed() = 0;
    /// The store has recorded the end of a delivered purchase and will not deliver it again;
    /// until then it may, at any later start.
    virtual Event<std::shared_ptr<StoreProduct>>& OnPurchaseConfirmed() = 0;
    virtual Event<>& OnRestoreBegin() = 0;
    virtual Event<>& OnRestoreComplete() = 0;

    /// The purchasing service is ready; purchases are refused before.
    virtual bool Initialized() const = 0;
    virtual void Purchase(const std::string& itemName) = 0;
    virtual void RestorePurchases() = 0;
    /// The catalogue product with this name, or empty.
    virtual std::shared_ptr<StoreProduct> GetProduct(const std::string& itemName) = 0;
    /// The reason of the most recent failure.
    virtual StoreFailuerReason LastError() const = 0;
};

}  // namespace Quorvel::Modules
