#pragma once

#include "framework/store/i_game_store.h"
#include "platform/core/object.h"

namespace Quorvel::Dummies {

/// Stands in for the store: keeps the events so game code can subscribe early, sells nothing.
class DummyGameModuleStore : public platform::Object, public Modules::IGameStore, public IEventsHandler {
public:
    DummyGameModuleStore() : platform::Object("DummyGameModuleStore") {}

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

    bool Initialized() const override { return false; }
    /// Logs "Store module not implements" and does nothing else.
    void Purchase(const std::string& itemName) override;
    void RestorePurchases() override {}
    std::shared_ptr<Modules::StoreProduct> GetProduct(const std::string&) override { return nullptr; }
    Modules::StoreFailuerReason LastError() const override { return {}; }

    /// Moves every listener, event by event, to `module`.
    void CloneEventsTo(IGameModule& module) override;

private:
    Event<> _onInitializationComplete;
    Event<const Modules::StoreFailuerReason&> _onInitializationFailed;
    Event<std::shared_ptr<Modules::StoreProduct>> _onPurchaseBegin;
    Event<std::shared_ptr<Modules::StoreProduct>> _onPurchaseComplete;
    Event<std::shared_ptr<Modules::StoreProduct>, const Modules::StoreFailuerReason&> _onPurchaseFailed;
    Event<> _onRestoreBegin;
    Event<> _onRestoreComplete;
};

}  // namespace Quorvel::Dummies
