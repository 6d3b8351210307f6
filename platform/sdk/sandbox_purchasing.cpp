#include "platform/sdk/sandbox_purchasing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/io/atomic_file.h"
#include "platform/io/file_text.h"
#include "platform/io/json.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/sandbox_store_view.h"

namespace platform::sdk {
namespace {

struct CatalogEntry {
    std::string title;
    std::string description;
    double price = 0;
    template <class V>
    void VisitFields(V& v) {
        v("title", title);
        v("description", description);
        v("price", price);
    }
};

struct Catalog {
    std::string currency = "USD";
    std::string currencySign = "$";
    std::map<std::string, CatalogEntry> products;
    template <class V>
    void VisitFields(V& v) {
        v("currency", currency);
        v("currencySign", currencySign);
        v("products", products);
    }
};

struct PendingRecord {
    std::string id;
    std::string transaction;
    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("transaction", transaction);
    }
};

struct ReceiptsRecord {
    std::vector<std::string> receipts;
    std::vector<PendingRecord> pending;
    long long transactions = 0;
    template <class V>
    void VisitFields(V& v) {
        v("receipts", receipts);
        v("pending", pending);
        v("transactions", transactions);
    }
};

// Both files hold a few lines per product or purchase; anything near this is not ours.
constexpr FileCap kCatalogCap{1u << 20, "the sandbox store's price list"};
constexpr FileCap kReceiptsCap{4u << 20, "the sandbox store's receipts"};

std::string PriceText(const Catalog& c, double price) {
    char buf[32];
    // With the sign $ a price of 4.5 becomes $4.50; snprintf cuts a longer text at 31 characters.
    std::snprintf(buf, sizeof buf, "%s%.2f", c.currencySign.c_str(), price);
    return buf;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

SandboxPurchasing::SandboxPurchasing() = default;

SandboxPurchasing::~SandboxPurchasing() {
    if (SandboxStoreView* view = _view.get()) {
        // Clearing the back pointer first makes the view's Update and OnGUI do nothing from here
        // on.
        view->store = nullptr;
        Destroy(view->gameObject());
    }
}

std::string SandboxPurchasing::ReceiptsPath() { return Application::persistentDataPath() + "/sandbox-store.json"; }

std::string SandboxPurchasing::CatalogPath() { return Resources::Root() + "/SandboxStore.json"; }

void SandboxPurchasing::Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) {
    // A second call replaces the listener and products and restarts the delay, but reuses the
    // view.
    _listener = std::move(listener);
    _definitions = std::move(products);
    _initializeIn = initializeDelay;
    if (!_view) {
        GameObject* host = GameObject::Create("[PurchasingSandbox]");
        DontDestroyOnLoad(host);
        auto* view = host->AddComponent<SandboxStoreView>();
        view->store = this;
        _view = Ref<SandboxStoreView>(view);
    }
}

void SandboxPurchasing::Tick(float realSeconds) {
    if (!_initializeIn) return;
    *_initializeIn -= realSeconds;
    if (*_initializeIn > 0) return;
    // Cleared before finishing, so initialisation runs once per Initialize call, and a listener
    // that calls Initialize from its callback keeps the new delay.
    _initializeIn.reset();
    FinishInitialization();
}

void SandboxPurchasing::FinishInitialization() {
    auto listener = _listener.lock();
    if (!listener) return;
    Catalog catalog;
    std::string text, problem = "not a price list";
    if (FileText::Read(CatalogPath(), kCatalogCap, text, problem) != FileText::Result::Read ||
        !Json::FromJsonOverwrite(text, catalog)) {
        Debug::LogError("Sandbox store: cannot read its price list " + CatalogPath() + " (" + problem + "); nothing can be bought");
        listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    LoadReceipts();
    _products.clear();
    for (const ProductDefinition& d : _definitions) {
        Product p;
        p.definition = d;
        auto it = catalog.products.find(Purchasing::StoreId(d));
        if (it != catalog.products.end()) {
            p.availableToPurchase = true;
            p.metadata = {it->second.title, it->second.description, catalog.currency, it->second.price,
                          PriceText(catalog, it->second.price)};
            p.hasReceipt = d.type != ProductType::Consumable && Contains(_receipts, d.id);
        }
        _products.push_back(std::move(p));
    }
    if (std::none_of(_products.begin(), _products.end(), [](const Product& p) { return p.availableToPurchase; })) {
        listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    _initialized = true;
    listener->OnInitialized(*this, *this);
    // Purchases an earlier run never confirmed: a real store delivers them again at start.
    const std::vector<Pending> pending = _pending;
    for (const Pending& p : pending) Deliver(p.id, p.transaction);
}

Product* SandboxPurchasing::Find(const std::string& id) {
    for (Product& p : _products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

const Product* SandboxPurchasing::FindProduct(const std::string& id) const {
    for (const Product& p : _products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void SandboxPurchasing::InitiatePurchase(const Product& product) {
    auto listener = _listener.lock();
    if (!listener) return;
    const Product* known = FindProduct(product.definition.id);
    if (!_initialized) {
        listener->OnPurchaseFailed(&product, PurchaseFailureReason::PurchasingUnavailable);
    } else if (known == nullptr || !known->availableToPurchase) {
        listener->OnPurchaseFailed(&product, PurchaseFailureReason::ProductUnavailable);
    } else if (_dialog) {
        listener->OnPurchaseFailed(known, PurchaseFailureReason::ExistingPurchasePending);
    } else {
        // Just the id is kept; the view finds the product through OpenDialog, and the purchase
        // goes on when Answer is called.
        _dialog = known->definition.id;
    }
}

const Product* SandboxPurchasing::OpenDialog() const { return _dialog ? FindProduct(*_dialog) : nullptr; }

void SandboxPurchasing::Answer(bool buy) {
    if (!_dialog) return;
    const std::string id = *_dialog;
    _dialog.reset();
    auto listener = _listener.lock();
    if (!listener) return;
    if (!buy) {
        listener->OnPurchaseFailed(Find(id), PurchaseFailureReason::UserCancelled);
        return;
    }
    // On disk before it is handed over: a run killed from here on gets it at its next start.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Saturates: a count read from a hand-edited file may sit at the limit already, and the
    // time in the name keeps transactions apart.
    if (_transactions < std::numeric_limits<long long>::max()) ++_transactions;
    const std::string transaction =
        "sandbox-" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
        std::to_string(_transactions);
    _pending.push_back({id, transaction});
    SaveReceipts();
    Deliver(id, transaction);
}

void SandboxPurchasing::Deliver(const std::string& id, const std::string& transaction) {
    auto listener = _listener.lock();
    Product* product = Find(id);
    // Leftovers and restores come through here too; an id that is no longer registered is skipped
    // and, if pending, stays recorded.
    if (!listener || product == nullptr) return;
    // The listener gets a copy, so the transaction id never shows up on the registered product.
    Product delivered = *product;
    delivered.hasReceipt = true;
    delivered.transactionID = transaction;
    // Ownership is saved before the listener runs, and the check keeps a restored product from
    // being added twice.
    if (delivered.definition.type != ProductType::Consumable && !Contains(_receipts, id)) {
        _receipts.push_back(id);
        product->hasReceipt = true;
        SaveReceipts();
    }
    if (listener->ProcessPurchase(delivered) == ProcessingResult::Complete) ConfirmPendingPurchase(delivered);
}

bool SandboxPurchasing::ConfirmPendingPurchase(const Product& product) {
    const auto before = _pending.size();
    std::erase_if(_pending, [&](const Pending& p) {
        return p.id == product.definition.id && (product.transactionID.empty() || p.transaction == product.transactionID);
    });
    return _pending.size() == before || SaveReceipts();
}

void SandboxPurchasing::RestoreTransactions(std::function<void(bool)> done) {
    const std::vector<std::string> owned = _receipts;
    // An id such as sandbox-restore-noads matches no transaction made by Answer, so completing a
    // restore erases nothing and saves nothing.
    for (const std::string& id : owned) Deliver(id, "sandbox-restore-" + id);
    if (done) done(true);
}

void SandboxPurchasing::LoadReceipts() {
    _receipts.clear();
    _pending.clear();
    const std::string path = ReceiptsPath();
    std::string text, problem;
    ReceiptsRecord record;
    switch (FileText::Read(path, kReceiptsCap, text, problem)) {
        case FileText::Result::Missing: return;
        case FileText::Result::NotAFile:
            // Not a file of ours: left where it is, and nothing is kept until it is gone.
            Debug::LogError("Sandbox store: " + path + " " + problem + "; receipts cannot be read or kept while it is there");
            return;
        case FileText::Result::Read:
            if (Json::FromJsonOverwrite(text, record)) break;
            problem = "not a record of receipts";
            [[fallthrough]];
        case FileText::Result::TooLarge:
        case FileText::Result::Failed: {
            // Kept aside rather than overwritten: it may be the only record of what was bought.
            const std::string aside = path + ".corrupt";
            std::rename(path.c_str(), aside.c_str());
            Debug::LogWarning("Sandbox store: receipts unreadable (" + problem + "), kept aside as " + aside);
            return;
        }
    }
    _receipts = record.receipts;
    for (const PendingRecord& p : record.pending) _pending.push_back({p.id, p.transaction});
    _transactions = record.transactions;
}

bool SandboxPurchasing::SaveReceipts() {
    ReceiptsRecord record;
    record.receipts = _receipts;
    for (const Pending& p : _pending) record.pending.push_back({p.id, p.transaction});
    record.transactions = _transactions;
    std::string error;
    if (AtomicFile::Write(ReceiptsPath(), Json::ToJson(record), &error)) return true;
    Debug::LogError("Sandbox store: could not save receipts to " + ReceiptsPath() + " (" + error + ")");
    return false;
}

}  // namespace platform::sdk
