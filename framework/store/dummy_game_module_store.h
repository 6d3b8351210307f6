#pragma once

#include "framework/store/store_events.h"
#include "platform/core/object.h"

namespace Quorvel::Dummies {

/// Stands in for the store: keeps the events so game code can subscribe early, sells nothing.
class DummyGameModuleStore : public platform::Object, public Modules::StoreEvents, public IEventsHandler {
public:
    DummyGameModuleStore() : platform::Object("DummyGameModuleStore") {}

    bool Initialized() const override { return false; }
    /// Logs "Store module not implements" and does nothing else.
    void Purchase(const std::string& itemName) override;
    void RestorePurchases() override {}
    std::shared_ptr<Modules::StoreProduct> GetProduct(const std::string&) override { return nullptr; }
    Modules::StoreFailuerReason LastError() const override { return {}; }

    /// Moves every listener, event by event, to `module`.
    void CloneEventsTo(IGameModule& module) override;
};

}  // namespace Quorvel::Dummies
