#pragma once
// The in-app purchase SDK as the game sees it: products registered by id (with per-store ids),
// initialisation with a listener, purchases answered later through that listener, receipts and
// a restore pass. Which SDK answers is installed once; the desktop's sandbox store by default.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdk {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

/// What the game registers: its id for all stores, and ids that replace it on named stores.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    /// Store name ("GooglePlay", "AppleAppStore", "Sandbox") -> the id on that store.
    std::map<std::string, std::string> storeSpecificIds;
};

struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    /// The price as a number, for sums; the text below is what the player reads.
    double localizedPrice = 0;
    std::string localizedPriceString;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    /// The store holds a receipt: a non-consumable bought earlier, or a purchase being delivered.
    bool hasReceipt = false;
    /// Set while a purchase of it is delivered; unique per purchase.
    std::string transactionID;
};

enum class ProcessingResult { Complete, Pending };

/// Given on successful initialisation; valid for the rest of the run.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    /// The product registered under `id`, or null.
    virtual const Product* FindProduct(const std::string& id) const = 0;
    virtual const std::vector<Product>& AllProducts() const = 0;
    /// Starts a purchase; the answer comes later through the listener.
    virtual void InitiatePurchase(const Product& product) = 0;
    /// Ends a purchase the listener answered Pending: the store forgets the transaction. True
    /// once that is recorded, so the store will not deliver it again; false when it may.
    virtual bool ConfirmPendingPurchase(const Product& product) = 0;
};

/// The Apple store's extension: replays earlier purchases.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    /// Restored purchases arrive as ProcessPurchase calls, then `done` once with the pass's result.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

/// Every call comes on the frame thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    /// A purchase (new, restored, or left unconfirmed by an earlier run) to fulfil. Complete:
    /// the store forgets it now; Pending: it is delivered again at the next start until confirmed.
    virtual ProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
};

class IPurchasingSdk {
public:
    virtual ~IPurchasingSdk() = default;
    /// Registers the products and starts initialising: later exactly one OnInitialized or
    /// OnInitializeFailed. The listener is held weakly; one that is gone is not called.
    virtual void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) = 0;
};

class Purchasing {
public:
    /// The installed SDK; the desktop sandbox store when none was installed.
    static IPurchasingSdk& Sdk();
    /// Installs `sdk` (a test's scripted store); null goes back to the sandbox.
    static void Install(std::shared_ptr<IPurchasingSdk> sdk);
    /// The name of the store the running platform buys from: "GooglePlay" on Android,
    /// "AppleAppStore" on iOS and macOS, "Sandbox" elsewhere.
    static std::string CurrentStoreName();
    /// The id `definition` has on the current store.
    static const std::string& StoreId(const ProductDefinition& definition);
};

}  // namespace platform::sdk
