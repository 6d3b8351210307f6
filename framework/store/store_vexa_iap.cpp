/*
 * Connects the catalogue to the purchase SDK. The constructor copies the catalogue into a product
 * list and a list of SDK definitions, OnInitialization sends the definitions off, and
 * OnInitialized keeps the SDK's controller, fills in prices and opens the store for buying.
 * Purchase only starts a purchase; its outcome arrives later through ProcessPurchase or
 * OnPurchaseFailed. Game code finds products by name, SDK answers are matched by Key, and results
 * leave as queued events.
 */
#include "framework/store/store_vexa_iap.h"

#include <cstdio>

#include "framework/core/game.h"
#include "framework/core/handle_coroutine.h"
#include "framework/store/purchased_product.h"
#include "framework/store/vexa_store.h"
#include "framework/store/vexa_store_errors.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/tasks/task.h"

namespace Quorvel::Store {
namespace {

using platform::sdk::Product;

std::string Decimal(double v) {
    char buf[32];
    // Two decimals, so 4.5 becomes "4.50"; a longer text is cut at 31 characters to fit the
    // buffer.
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }


}  // namespace

StoreVexaIAP::StoreVexaIAP() {
    setName("StoreVexaIAP");
    data = Game::Get<VexaStore>();
    platform::Debug::Log("StoreVexaIAP initialize...");
    _initialized = false;
    if (!data) {
        platform::Debug::LogError("StoreVexaIAP: no VexaStore catalogue is registered; nothing can be bought");
        // Both lists stay empty, so OnInitialization does not call the SDK and Purchase keeps
        // answering NotInitialized.
        return;
    }
    for (const VexaStoreProduct& p : data->Products) {
        // A copy, so the prices and flags OnInitialized writes do not change the catalogue asset.
        // Key ties this copy to its definition below.
        _products.push_back(std::make_shared<VexaStoreProduct>(p));
        _definitions.push_back({p.Key, p.Type, p.OvverideKeys.ToIDs()});
    }
}

void StoreVexaIAP::OnInitialization() {
    // True without a catalogue, with an empty one, and on a second call, since the list is cleared
    // after the request.
    if (_definitions.empty()) return;
    auto self = platform::SharedFrom<StoreVexaIAP>(this);
    platform::sdk::Purchasing::Sdk().Initialize(std::weak_ptr<platform::sdk::IStoreListener>(self), _definitions);
    _definitions.clear();  // asked once
}

void StoreVexaIAP::OnInitialized(platform::sdk::IStoreController& c, platform::sdk::IExtensionProvider& e) {
    platform::Debug::Log("StoreVexaIAP Initialized: PASS");
    // Not owned here. Both pointers are set before _initialized, which Purchase and
    // RestorePurchases check before using them.
    controller = &c;
    extensionProvider = &e;
    for (const auto& p : _products) {
        const Product* found = controller->FindProduct(p->Key);
        if (found == nullptr) {
            // The product stays in the list with its catalogue prices, so GetProduct still returns
            // it.
            p->Available = false;
            continue;
        }
        p->price = Decimal(found->metadata.localizedPrice);
        p->locolizedPrice = found->metadata.localizedPriceString;
        p->currency = found->metadata.isoCurrencyCode;
        p->purchased = found->hasReceipt;
    }
    platform::Debug::Log("Available items:");
    for (const Product& p : controller->AllProducts()) {
        if (!p.availableToPurchase) continue;
        const auto& m = p.metadata;
        platform::Debug::Log(m.localizedTitle + " - " + m.localizedDescription + " - " + m.isoCurrencyCode + " - " +
                             Decimal(m.localizedPrice) + " - " + m.localizedPriceString + " - Purchased: " +
                             TrueFalse(p.hasReceipt));
    }
    // Set after the prices are in and before the announcement, so a handler that buys at once is
    // not refused.
    _initialized = true;
    AnnounceInitialization();
}

// Announced once the scene is awake. A store that answers earlier is announced when it wakes,
// not dropped: the game restores no-ads from this announcement.
void StoreVexaIAP::AnnounceInitialization() {
    if (Game::State().Awakened) {
        FireOnInitializationComplete();
        return;
    }
    HandleCoroutine* host = HandleCoroutine::CreateGlobal("StoreVexaIAP");
    auto weak = platform::Ref<StoreVexaIAP>(platform::SharedFrom<StoreVexaIAP>(this));
    // The lambda captures nothing: the closure dies with this statement, while parameters are
    // copied into the coroutine and survive its waits. The reference is weak so that waiting does
    // not keep the module alive, and the host object is destroyed whether or not the module still
    // exists.
    host->StartCoroutine([](platform::Ref<StoreVexaIAP> store, platform::GameObject* hostObject) -> platform::Task {
        co_await platform::WaitUntil{[] { return Game::State().Awakened; }};
        if (auto s = store.lock()) s->FireOnInitializationComplete();
        platform::Destroy(hostObject);
    }(weak, host->gameObject()));
}

void StoreVexaIAP::OnInitializeFailed(platform::sdk::InitializationFailureReason reason) {
    const auto& r = VexaStoreErrors::Initialization(reason);
    platform::Debug::LogWarning("StoreVexaIAP Initialized: FAIL " + r.key);
    FireOnInitializationFailed(r);
    _lastError = r;
}

// An exact match on name; with duplicate names the first in catalogue order wins.
std::shared_ptr<Modules::StoreProduct> StoreVexaIAP::GetProduct(const std::string& itemName) {
    for (const auto& p : _products)
        if (p->name == itemName) return p;
    return nullptr;
}

std::shared_ptr<VexaStoreProduct> StoreVexaIAP::FindByKey(const std::string& key) const {
    for (const auto& p : _products)
        if (p->Key == key) return p;
    return nullptr;
}

void StoreVexaIAP::Fail(std::shared_ptr<Modules::StoreProduct> product, const Modules::StoreFailuerReason& reason) {
    // The event is only queued here, so by the time handlers run LastError() has been updated too.
    // The reason is recorded even when there is no queue.
    FireOnPurchaseFailed(std::move(product), reason);
    _lastError = reason;
}

void StoreVexaIAP::Purchase(const std::string& itemName) {
    // Looked up before the readiness check so that the failure event can name the product; empty
    // for an unknown name.
    auto product = GetProduct(itemName);
    if (!_initialized) {
        platform::Debug::Log("BuyProductID FAIL. Not initialized.");
        Fail(product, VexaStoreErrors::NotInitialized());
        return;
    }
    // Casting an empty pointer gives an empty one, so an unknown name ends in the same refusal as
    // a product the SDK lacks or cannot sell.
    auto vexa = std::dynamic_pointer_cast<VexaStoreProduct>(product);
    const Product* sdkProduct = vexa ? controller->FindProduct(vexa->Key) : nullptr;
    if (sdkProduct == nullptr || !sdkProduct->availableToPurchase) {
        platform::Debug::Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        Fail(product, VexaStoreErrors::NoPurchasingProduct());
        return;
    }
    // Queued before the SDK is called, so an answer given inside InitiatePurchase still comes
    // after it in the queue.
    FireOnPurchaseBegin(product);
    platform::Debug::Log("Purchasing product asychronously: '" + sdkProduct->definition.id + "'");
    controller->InitiatePurchase(*sdkProduct);
}

platform::sdk::ProcessingResult StoreVexaIAP::ProcessPurchase(const Product& purchased) {
    auto product = FindByKey(purchased.definition.id);
    if (!product) {
        platform::Debug::Log("ProcessPurchase: FAIL. Unrecognized product: '" + purchased.definition.id + "'");
        Fail(nullptr, VexaStoreErrors::NoPurchasingProduct());
        // Not confirmed, because the game has received nothing for it.
        return platform::sdk::ProcessingResult::Pending;
    }
    // A separate record: marking it purchased leaves the catalogue entry as it was, and handlers
    // can cast it to PurchasedProduct to reach the transaction.
    auto done = std::make_shared<PurchasedProduct>();
    done->name = product->name;
    done->currency = product->currency;
    done->price = product->price;
    done->type = product->type;
    done->value = product->value;
    done->purchased = true;
    done->Product = purchased;
    FireOnPurchaseComplete(done);
    // Before OnInitialized there is no controller to confirm with; the purchase is still reported
    // to the game and stays pending.
    if (controller != nullptr) {
        // Confirmed one frame later: by then the deferred completion event has been handled and
        // the game's records saved. Announced only once the store has recorded it.
        HandleCoroutine* host = HandleCoroutine::CreateGlobal("StorePurchase");
        auto weak = platform::Ref<StoreVexaIAP>(platform::SharedFrom<StoreVexaIAP>(this));
        host->StartCoroutine([](platform::Ref<StoreVexaIAP> store, platform::sdk::IStoreController* c,
                                std::shared_ptr<PurchasedProduct> bought, platform::GameObject* hostObject) -> platform::Task {
            co_await platform::NextFrame{};
            // Confirmation goes through the controller, so it does not depend on the module still
            // existing; only the event does.
            if (c->ConfirmPendingPurchase(bought->Product)) {
                if (auto s = store.lock()) s->FireOnPurchaseConfirmed(bought);
            }
            platform::Destroy(hostObject);
        }(weak, controller, done, host->gameObject()));
    }
    return platform::sdk::ProcessingResult::Pending;
}

void StoreVexaIAP::OnPurchaseFailed(const Product* product, platform::sdk::PurchaseFailureReason reason) {
    // The SDK may give no product; the event then carries an empty one, as it does for an unknown
    // key.
    auto found = product ? FindByKey(product->definition.id) : nullptr;
    Fail(found, VexaStoreErrors::Purchase(reason));
}

void StoreVexaIAP::RestorePurchases() {
    if (!_initialized) {
        platform::Debug::Log("RestorePurchases FAIL. Not initialized.");
        // There is no restore failure event, so this goes out as a purchase failure without a
        // product.
        Fail(nullptr, VexaStoreErrors::NotInitialized());
        return;
    }
    const auto platformNow = platform::Application::platform();
    if (platformNow == platform::RuntimePlatform::IPhonePlayer || platformNow == platform::RuntimePlatform::OSXPlayer) {
        FireOnRestoreBegin();
        platform::Debug::Log("RestorePurchases started ...");
        auto weak = platform::Ref<StoreVexaIAP>(platform::SharedFrom<StoreVexaIAP>(this));
        // The answer may come after the module is gone, hence the weak reference. Completion is
        // raised for either result; only the log tells them apart.
        extensionProvider->RestoreTransactions([weak](bool result) {
            platform::Debug::Log(std::string("RestorePurchases continuing: ") + TrueFalse(result) +
                                 ". If no further messages, no purchases available to restore.");
            if (auto s = weak.lock()) s->FireOnRestoreComplete();
        });
        return;
    }
    platform::Debug::Log("RestorePurchases FAIL. Not supported on this platform. Current = " +
                         std::string(platform::ToString(platformNow)));
    // Raised without a begin event and without touching LastError(), so listeners must not count
    // on the two events coming in pairs.
    FireOnRestoreComplete();
}

}  // namespace Quorvel::Store
