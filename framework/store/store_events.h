#pragma once
// The store service's event lists, shared by the placeholder and the real modules so that
// listeners attached to one can be handed to the other event by event.

#include <memory>

#include "framework/store/i_game_store.h"

namespace Quorvel::Modules {

class StoreEvents : public IGameStore {
public:
    platform::Type ServiceInterface() const override { return platform::Type::Of<IGameStore>(); }

    Event<>& OnInitializationComplete() override { return _onInitializationComplete; }
    Event<const StoreFailuerReason&>& OnInitializationFailed() override { return _onInitializationFailed; }
    Event<std::shared_ptr<StoreProduct>>& OnPurchaseBegin() override { return _onPurchaseBegin; }
    Event<std::shared_ptr<StoreProduct>>& OnPurchaseComplete() override { return _onPurchaseComplete; }
    Event<std::shared_ptr<StoreProduct>, const StoreFailuerReason&>& OnPurchaseFailed() override { return _onPurchaseFailed; }
    Event<std::shared_ptr<StoreProduct>>& OnPurchaseConfirmed() override { return _onPurchaseConfirmed; }
    Event<>& OnRestoreBegin() override { return _onRestoreBegin; }
    Event<>& OnRestoreComplete() override { return _onRestoreComplete; }

protected:
    Event<> _onInitializationComplete;
    Event<const StoreFailuerReason&> _onInitializationFailed;
    Event<std::shared_ptr<StoreProduct>> _onPurchaseBegin;
    Event<std::shared_ptr<StoreProduct>> _onPurchaseComplete;
    Event<std::shared_ptr<StoreProduct>, const StoreFailuerReason&> _onPurchaseFailed;
    Event<std::shared_ptr<StoreProduct>> _onPurchaseConfirmed;
    Event<> _onRestoreBegin;
    Event<> _onRestoreComplete;
};

}  // namespace Quorvel::Modules
