/*
 * Plays the store's side of a purchase in separate steps: Initialize and InitiatePurchase merely
 * record what was asked, and later calls take that up and answer the listener. The listener is
 * held weakly, so its callbacks are skipped once it is gone. Purchases it answers Pending are kept
 * in two lists matched by transaction id until Deliver or ConfirmPendingPurchase has them
 * forgotten.
 */
#include "platform/sdk/scripted_purchasing.h"

#include <algorithm>

namespace platform::sdk {

void ScriptedPurchasing::Offer(const std::string& storeId, ProductMetadata metadata) { _offers[storeId] = std::move(metadata); }

void ScriptedPurchasing::SetReceipt(const std::string& id) { _receipts.push_back(id); }

void ScriptedPurchasing::Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) {
    _listener = std::move(listener);
    _definitions = std::move(products);
    _initializeCalled = true;
}

void ScriptedPurchasing::SucceedInitialization() {
    // Starting from an empty list keeps a second call from doubling the products, but it
    // invalidates pointers that FindProduct handed out before.
    _products.clear();
    for (const ProductDefinition& d : _definitions) {
        Product p;
        p.definition = d;
        // Offers are keyed by store id, receipts by the definition's own id. A product without an
        // offer is still listed, and its receipt is not looked up.
        auto it = _offers.find(Purchasing::StoreId(d));
        if (it != _offers.end()) {
            p.metadata = it->second;
            p.availableToPurchase = true;
            p.hasReceipt = std::find(_receipts.begin(), _receipts.end(), d.id) != _receipts.end();
        }
        _products.push_back(std::move(p));
    }
    if (auto l = _listener.lock()) l->OnInitialized(*this, *this);
}

void ScriptedPurchasing::FailInitialization(InitializationFailureReason reason) {
    if (auto l = _listener.lock()) l->OnInitializeFailed(reason);
}

Product* ScriptedPurchasing::Find(const std::string& id) {
    for (Product& p : _products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

const Product* ScriptedPurchasing::FindProduct(const std::string& id) const {
    for (const Product& p : _products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void ScriptedPurchasing::InitiatePurchase(const Product& product) { _waiting.push_back(product.definition.id); }

ProcessingResult ScriptedPurchasing::Deliver(const Product& product) {
    auto l = _listener.lock();
    if (!l) return ProcessingResult::Pending;
    const ProcessingResult result = l->ProcessPurchase(product);
    // A transaction delivered twice and answered Pending twice is listed once: CompletePurchase
    // followed by DeliverAgain sends "scripted-1" both times.
    if (result == ProcessingResult::Pending &&
        std::find(_unconfirmed.begin(), _unconfirmed.end(), product.transactionID) == _unconfirmed.end()) {
        _unconfirmed.push_back(product.transactionID);
        _unconfirmedProducts.push_back(product);
    }
    if (result == ProcessingResult::Complete) Forget(product.transactionID);
    return result;
}

ProcessingResult ScriptedPurchasing::CompletePurchase() {
    if (_waiting.empty()) return ProcessingResult::Pending;
    Product* p = Find(_waiting.front());
    _waiting.pop_front();
    // A request for an unknown id is used up without a call to the listener.
    if (p == nullptr) return ProcessingResult::Pending;
    // The purchase is made on a copy, so the entry in _products keeps its receipt flag and
    // DeliverAgain can repeat the same transaction id.
    _lastDelivered = *p;
    _lastDelivered.hasReceipt = true;
    _lastDelivered.transactionID = "scripted-" + std::to_string(++_transactions);
    return Deliver(_lastDelivered);
}

ProcessingResult ScriptedPurchasing::DeliverAgain() { return Deliver(_lastDelivered); }

void ScriptedPurchasing::FailPurchase(PurchaseFailureReason reason) {
    if (_waiting.empty()) return;
    const Product* p = Find(_waiting.front());
    _waiting.pop_front();
    if (auto l = _listener.lock()) l->OnPurchaseFailed(p, reason);
}

bool ScriptedPurchasing::ConfirmPendingPurchase(const Product& product) {
    if (refuseConfirmations) return false;
    Forget(product.transactionID);
    return true;
}

void ScriptedPurchasing::Forget(const std::string& transaction) {
    std::erase(_unconfirmed, transaction);
    std::erase_if(_unconfirmedProducts, [&](const Product& p) { return p.transactionID == transaction; });
}

void ScriptedPurchasing::DeliverUnconfirmedAgain() {
    // Deliver can erase from _unconfirmedProducts when the listener answers Complete or confirms,
    // so the loop walks a copy.
    const std::vector<Product> again = _unconfirmedProducts;
    for (const Product& p : again) Deliver(p);
}

void ScriptedPurchasing::RestoreTransactions(std::function<void(bool)> done) {
    for (const std::string& id : _receipts) {
        if (Product* p = Find(id)) {
            Product restored = *p;
            restored.hasReceipt = true;
            // The id is the same at each restore, so repeated restores answered Pending share one
            // unconfirmed entry.
            restored.transactionID = "restore-" + id;
            Deliver(restored);
        }
    }
    if (done) done(true);
}

}  // namespace platform::sdk
