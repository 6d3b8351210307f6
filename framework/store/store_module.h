#pragma once
// The base of store modules: the store's events, raised through the deferred event queue so that
// handlers never run inside the call that raised them.

#include <memory>

#include "framework/store/store_events.h"
#include "platform/core/object.h"

namespace Quorvel::Store {

class StoreModule : public platform::Object, public Modules::StoreEvents {
protected:
    void FireOnInitializationComplete();
    void FireOnInitializationFailed(const Modules::StoreFailuerReason& reason);
    void FireOnPurchaseBegin(std::shared_ptr<Modules::StoreProduct> product);
    void FireOnPurchaseComplete(std::shared_ptr<Modules::StoreProduct> product);
    void FireOnPurchaseFailed(std::shared_ptr<Modules::StoreProduct> product, const Modules::StoreFailuerReason& reason);
    void FireOnPurchaseConfirmed(std::shared_ptr<Modules::StoreProduct> product);
    void FireOnRestoreBegin();
    void FireOnRestoreComplete();
};

}  // namespace Quorvel::Store
