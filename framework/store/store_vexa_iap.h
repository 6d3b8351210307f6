#pragma once
// The store module over the in-app purchase SDK: registers the catalogue, fills its prices,
// buys and restores, and turns the SDK's answers into the store's events.

#include <memory>
#include <string>
#include <vector>

#include "framework/store/store_module.h"
#include "framework/store/vexa_store_product.h"
#include "platform/sdk/purchasing.h"

namespace Quorvel::Store {

class VexaStore;

class StoreVexaIAP : public StoreModule, public platform::sdk::IStoreListener, public IInitialize {
public:
    /// Takes the catalogue from the locator and registers its products.
    StoreVexaIAP();
    /// Asks the SDK to initialise: the module is held by the registry by now, so the SDK can
    /// keep a weak reference to it.
    void OnInitialization() override;

    bool Initialized() const override { return _initialized; }
    Modules::StoreFailuerReason LastError() const override { return _lastError; }
    void Purchase(const std::string& itemName) override;
    void RestorePurchases() override;
    std::shared_ptr<Modules::StoreProduct> GetProduct(const std::string& itemName) override;

    // The SDK's listener. Its failure entry shares a name with the store's failure event.
    using StoreModule::OnPurchaseFailed;
    void OnInitialized(platform::sdk::IStoreController& controller, platform::sdk::IExtensionProvider& extensions) override;
    void OnInitializeFailed(platform::sdk::InitializationFailureReason reason) override;
    /// Answers Pending: the purchase is confirmed to the SDK in the frame after the game's
    /// handlers have had it, so a run that ends in between gets it delivered again.
    platform::sdk::ProcessingResult ProcessPurchase(const platform::sdk::Product& product) override;
    void OnPurchaseFailed(const platform::sdk::Product* product, platform::sdk::PurchaseFailureReason reason) override;

private:
    std::shared_ptr<VexaStoreProduct> FindByKey(const std::string& key) const;
    void Fail(std::shared_ptr<Modules::StoreProduct> product, const Modules::StoreFailuerReason& reason);
    void AnnounceInitialization();

    std::shared_ptr<VexaStore> data;
    std::vector<platform::sdk::ProductDefinition> _definitions;
    std::vector<std::shared_ptr<VexaStoreProduct>> _products;
    platform::sdk::IStoreController* controller = nullptr;
    platform::sdk::IExtensionProvider* extensionProvider = nullptr;
    Modules::StoreFailuerReason _lastError;
    bool _initialized = false;
};

}  // namespace Quorvel::Store
