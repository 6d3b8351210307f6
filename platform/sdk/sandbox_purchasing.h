#pragma once
// The desktop's stand-in for a device store: it knows its products from a price list in the
// assets, initialises after a short delay, asks the player to confirm each purchase in a dialog,
// and keeps receipts of non-consumables and purchases not yet confirmed in the data folder, so
// that they are restored or delivered again at the next start.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/sdk/purchasing.h"

namespace platform::sdk {

class SandboxStoreView;

class SandboxPurchasing : public IPurchasingSdk, public IStoreController, public IExtensionProvider {
public:
    /// Seconds of real time before the store answers Initialize.
    float initializeDelay = 0.8f;

    SandboxPurchasing();
    ~SandboxPurchasing() override;

    void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) override;
    const Product* FindProduct(const std::string& id) const override;
    const std::vector<Product>& AllProducts() const override { return _products; }
    /// Opens the confirm dialog; a second purchase while one is open fails as pending.
    void InitiatePurchase(const Product& product) override;
    bool ConfirmPendingPurchase(const Product& product) override;
    /// Delivers every non-consumable with a receipt again, then `done(true)`.
    void RestoreTransactions(std::function<void(bool)> done) override;

    /// The product whose purchase waits for the player's answer, or null.
    const Product* OpenDialog() const;
    /// The player's answer in the dialog.
    void Answer(bool buy);

    /// Where receipts are kept: "sandbox-store.json" in the application's data folder.
    static std::string ReceiptsPath();
    /// The price list: "SandboxStore.json" in the resource folder.
    static std::string CatalogPath();

private:
    friend class SandboxStoreView;
    struct Pending {
        std::string id;
        std::string transaction;
    };
    void Tick(float realSeconds);
    void FinishInitialization();
    void Deliver(const std::string& id, const std::string& transaction);
    void LoadReceipts();
    bool SaveReceipts();
    Product* Find(const std::string& id);

    std::weak_ptr<IStoreListener> _listener;
    std::vector<ProductDefinition> _definitions;
    std::vector<Product> _products;
    std::vector<std::string> _receipts;  // non-consumables owned
    std::vector<Pending> _pending;       // delivered, not yet confirmed
    std::optional<float> _initializeIn;
    std::optional<std::string> _dialog;  // id of the product being bought
    Ref<SandboxStoreView> _view;
    long long _transactions = 0;
    bool _initialized = false;
};

}  // namespace platform::sdk
