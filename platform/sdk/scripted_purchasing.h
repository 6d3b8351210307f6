#pragma once
// A purchase SDK a test drives by hand: it answers nothing until told, so every path a real
// store can take (late or failed initialisation, cancelled, declined or pending purchases,
// answers that come twice or never) can be played in order.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/purchasing.h"

namespace platform::sdk {

class ScriptedPurchasing : public IPurchasingSdk, public IStoreController, public IExtensionProvider {
public:
    /// A product the store knows under `storeId`, with its price facts.
    void Offer(const std::string& storeId, ProductMetadata metadata);
    /// The store holds a receipt for the product registered as `id` (answered at initialisation
    /// and replayed by a restore).
    void SetReceipt(const std::string& id);

    void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) override;
    bool initializeCalled() const { return _initializeCalled; }
    /// The definitions Initialize registered.
    const std::vector<ProductDefinition>& definitions() const { return _definitions; }
    /// Answers Initialize: products Offer()ed under their current-store id become available.
    void SucceedInitialization();
    void FailInitialization(InitializationFailureReason reason);

    const Product* FindProduct(const std::string& id) const override;
    const std::vector<Product>& AllProducts() const override { return _products; }
    /// Queues the request; nothing is answered until the test says so.
    void InitiatePurchase(const Product& product) override;
    bool ConfirmPendingPurchase(const Product& product) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

    /// Purchase requests not yet answered, oldest first.
    std::size_t waitingPurchases() const { return _waiting.size(); }
    /// Delivers the oldest request as bought; returns the listener's answer.
    ProcessingResult CompletePurchase();
    /// Delivers the last completed purchase once more (a store that answers twice).
    ProcessingResult DeliverAgain();
    /// Fails the oldest request with `reason`.
    void FailPurchase(PurchaseFailureReason reason);
    /// Transactions the listener answered Pending and has not confirmed.
    const std::vector<std::string>& unconfirmed() const { return _unconfirmed; }
    /// Delivers every unconfirmed purchase once more, oldest first, as a store does at a start.
    void DeliverUnconfirmedAgain();
    /// While set, confirmations are not recorded (a store out of reach): ConfirmPendingPurchase
    /// answers false and the purchase stays unconfirmed.
    bool refuseConfirmations = false;

private:
    Product* Find(const std::string& id);
    ProcessingResult Deliver(const Product& product);
    void Forget(const std::string& transaction);

    std::weak_ptr<IStoreListener> _listener;
    std::vector<ProductDefinition> _definitions;
    std::map<std::string, ProductMetadata> _offers;
    std::vector<std::string> _receipts;
    std::vector<Product> _products;
    std::deque<std::string> _waiting;
    std::vector<std::string> _unconfirmed;
    std::vector<Product> _unconfirmedProducts;  // beside _unconfirmed
    Product _lastDelivered;
    int _transactions = 0;
    bool _initializeCalled = false;
};

}  // namespace platform::sdk
