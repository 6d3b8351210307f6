#pragma once
// The base of store modules: the seven events, raised through the deferred event queue so that
// handlers never run inside the call that raised them.

#include <memory>

#include "framework/store/i_game_store.h"
#include "platform/core/object.h"

namespace Quorvel::Store {

class StoreModule : public platform::Object, public Modules::IGameStore {
public:
    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IGameStore>(); }

    Event<>& OnInitializationComplete() override { return _onInitializationComplete; }
    Event<const Modules::StoreFailuerReason&>& OnInitializationFailed() override { return _onInitializationFailed; }
    Event<std::shared_ptr<Modules::StoreProduct>>& OnPurchaseBegin() override { return _onPurchaseBegin; }
    Event<std::shared_ptr<Modules::StoreProduct>>& OnPurchaseComplete() override { return _onPurchaseComplete; }
    Event<std::shared_ptr<Modules::StoreProduct>, const Modules::StoreFailuerReason&>& OnPurchaseFailed() override {
        return _onPurchaseFailed;
    }
    Event<>& OnRestoreBegin() override { return _onRestoreBegin; }
    Event<>& OnRestoreComplete() override { return _onRestoreComplete; }

protected:
    void FireOnInitializationComplete();
    void FireOnInitializationFailed(const Modules::StoreFailuerReason& reason);
    void FireOnPurchaseBegin(std::shared_ptr<Modules::StoreProduct> product);
    void FireOnPurchaseComplete(std::shared_ptr<Modules::StoreProduct> product);
    void FireOnPurchaseFailed(std::shared_ptr<Modules::StoreProduct> product, const Modules::StoreFailuerReason& reason);
    void FireOnRestoreBegin();
    void FireOnRestoreComplete();

private:
    Event<> _onInitializationComplete;
    Event<const Modules::StoreFailuerReason&> _onInitializationFailed;
    Event<std::shared_ptr<Modules::StoreProduct>> _onPurchaseBegin;
    Event<std::shared_ptr<Modules::StoreProduct>> _onPurchaseComplete;
    Event<std::shared_ptr<Modules::StoreProduct>, const Modules::StoreFailuerReason&> _onPurchaseFailed;
    Event<> _onRestoreBegin;
    Event<> _onRestoreComplete;
};

}  // namespace Quorvel::Store
