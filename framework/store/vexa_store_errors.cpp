/*
 * Holds the fixed table of failure reasons and translates SDK failure kinds into them. Everything
 * is a function-local static, built on first use and then kept, so the returned references stay
 * valid until the program shuts down. The text-only maps are derived from the same tables and
 * can't drift from them.
 */
#include "framework/store/vexa_store_errors.h"

namespace Quorvel::Store {
namespace {

using platform::sdk::InitializationFailureReason;
using platform::sdk::PurchaseFailureReason;
using Reason = Modules::StoreFailuerReason;

// The first string of an entry is also its localization key, so renaming it detaches the
// translation. UserCancelled is the one entry with `canceled` true, which lets the game tell a
// change of mind from an error.
const std::map<PurchaseFailureReason, Reason>& PurchaseReasons() {
    static const std::map<PurchaseFailureReason, Reason> reasons = {
        {PurchaseFailureReason::PurchasingUnavailable, {"PurchasingUnavailable", "The system purchasing feature is unavailable.", false}},
        {PurchaseFailureReason::ExistingPurchasePending,
         {"ExistingPurchasePending", "A purchase was already in progress when a new purchase was requested.", false}},
        {PurchaseFailureReason::ProductUnavailable, {"ProductUnavailable", "The product is not available to purchase on the store.", false}},
        {PurchaseFailureReason::UserCancelled, {"UserCancelled", "The user opted to cancel rather than proceed with the purchase.", true}},
        {PurchaseFailureReason::PaymentDeclined, {"PaymentDeclined", "There was a problem with the payment.", false}},
        {PurchaseFailureReason::DuplicateTransaction, {"DuplicateTransaction", "A duplicate transaction error.", false}},
        {PurchaseFailureReason::Unknown, {"Unknown", "Unknown purchase problems. Try again.", false}},
    };
    return reasons;
}

// PurchasingUnavailable has the same key here as in the purchase table but a different English
// text; a localized entry under that key replaces both.
const std::map<InitializationFailureReason, Reason>& InitializationReasons() {
    static const std::map<InitializationFailureReason, Reason> reasons = {
        {InitializationFailureReason::PurchasingUnavailable, {"PurchasingUnavailable", "In-App Purchases disabled in device settings.", false}},
        {InitializationFailureReason::NoProductsAvailable, {"NoProductsAvailable", "No products available for purchase.", false}},
        {InitializationFailureReason::AppNotKnown, {"AppNotKnown", "The store reported the app as unknown.", false}},
    };
    return reasons;
}

// Keeps the kinds and drops keys and flags; a template because the two tables differ only in their
// enum.
template <class K>
std::map<K, std::string> TextsOf(const std::map<K, Reason>& reasons) {
    std::map<K, std::string> texts;
    for (const auto& [kind, reason] : reasons) texts[kind] = reason.text;
    return texts;
}

}  // namespace

const Reason& VexaStoreErrors::NotInitialized() {
    static const Reason r{"NotInitialized", "IAP Not initialized.", false};
    return r;
}

const Reason& VexaStoreErrors::NotSupported() {
    static const Reason r{"NotSupported", "Not supported on this platform.", false};
    return r;
}

// Covers three cases in the adapter: a name not in the catalogue, a product the SDK can't sell
// now, and a delivered purchase with an unrecognized identifier.
const Reason& VexaStoreErrors::NoPurchasingProduct() {
    static const Reason r{"NoPurchasingProduct", "Not purchasing product, either is not found or is not available for purchase.", false};
    return r;
}

const Reason& VexaStoreErrors::Purchase(PurchaseFailureReason kind) {
    const auto& reasons = PurchaseReasons();
    auto it = reasons.find(kind);
    // The Unknown entry must stay in the table: at() throws if it is missing.
    return it != reasons.end() ? it->second : reasons.at(PurchaseFailureReason::Unknown);
}

const Reason& VexaStoreErrors::Initialization(InitializationFailureReason kind) {
    const auto& reasons = InitializationReasons();
    auto it = reasons.find(kind);
    // This enum's table has no Unknown entry, so an unlisted kind is reported as
    // PurchasingUnavailable, which must therefore stay in the table.
    return it != reasons.end() ? it->second : reasons.at(InitializationFailureReason::PurchasingUnavailable);
}

// Extracted once, on the first call; later calls return the same map.
const std::map<PurchaseFailureReason, std::string>& VexaStoreErrors::PurchaseTexts() {
    static const auto texts = TextsOf(PurchaseReasons());
    return texts;
}

const std::map<InitializationFailureReason, std::string>& VexaStoreErrors::InitializationTexts() {
    static const auto texts = TextsOf(InitializationReasons());
    return texts;
}

}  // namespace Quorvel::Store
