/*
 * Listens to the store's events and turns them into player goods. A purchase blocks the interface
 * when it begins and frees it on completion or failure. Completion checks the transaction against
 * the fulfilled record, grants, records and saves; the later confirmation moves the transaction on
 * and saves again.
 */
#include "game/store/store_processing.h"

#include "framework/core/game.h"
#include "framework/services/data_options.h"
#include "framework/store/i_game_store.h"
#include "framework/store/purchased_product.h"
#include "framework/ui/i_game_ui.h"
#include "game/round/game.h"
#include "game/screens/window_error.h"
#include "game/session/session.h"
#include "game/store/fulfilled_purchases.h"
#include "platform/app/debug.h"

namespace Sources {
namespace {

using Quorvel::Modules::StoreProduct;

void SetBlocked(bool blocked) {
    if (auto ui = Game::UI()) ui->SetIsBlocked(blocked);
}

// A product that is not a PurchasedProduct gives an empty id, which FulfilledPurchases::Add
// ignores, so the repeat check does not apply to it.
std::string TransactionOf(const StoreProduct& product) {
    auto* purchased = dynamic_cast<const Quorvel::Store::PurchasedProduct*>(&product);
    return purchased ? purchased->Product.transactionID : std::string();
}

}  // namespace

StoreProcessing::StoreProcessing() {
    setName("StoreProcessing");
    platform::Debug::Log("Created store processing");
    auto store = Game::Store();
    // With no store at construction nothing is subscribed, and this object does not try again
    // later.
    if (!store) return;
    store->OnInitializationComplete().Add(this, &StoreProcessing::OnInitializationComplete);
    store->OnPurchaseBegin().Add(this, &StoreProcessing::OnPurchaseBegin);
    store->OnPurchaseComplete().Add(this, &StoreProcessing::OnPurchaseComplete);
    store->OnPurchaseFailed().Add(this, &StoreProcessing::OnPurchaseFailed);
    store->OnPurchaseConfirmed().Add(this, &StoreProcessing::OnPurchaseConfirmed);
}

void StoreProcessing::OnInitializationComplete() {
    auto store = Game::Store();
    auto options = Game::Options();
    if (!store || !options) return;
    auto noAds = store->GetProduct("no_ads");
    auto noAdsAndPack = store->GetProduct("no_ads_and_pack");
    // Restores no-ads from products the store already reports as owned. It only ever switches the
    // option on; finding neither product leaves it as it was.
    if ((noAds && noAds->purchased) || (noAdsAndPack && noAdsAndPack->purchased)) options->SetPurchased(true);
}

void StoreProcessing::OnPurchaseBegin(std::shared_ptr<StoreProduct>) { SetBlocked(true); }

void StoreProcessing::OnPurchaseComplete(std::shared_ptr<StoreProduct> product) {
    // Unblocks before any early return, so a null or already granted product still frees the
    // interface.
    SetBlocked(false);
    if (!product) return;
    platform::Debug::Log("Purchase complete: " + product->name);
    const std::string transaction = TransactionOf(*product);
    auto fulfilled = Game::Get<FulfilledPurchases>();
    if (fulfilled && fulfilled->Contains(transaction)) {
        platform::Debug::Log("Purchase already granted: " + product->name + " (" + transaction + ")");
        return;
    }
    Grant(*product);
    // The grant and its transaction go to disk in one write, before the store forgets the purchase.
    if (fulfilled) fulfilled->Add(transaction);
    if (Quorvel::IGameCore* core = Quorvel::Game::Core()) core->SaveSessions();
}

void StoreProcessing::OnPurchaseConfirmed(std::shared_ptr<StoreProduct> product) {
    auto fulfilled = Game::Get<FulfilledPurchases>();
    // Saves only when Confirm really moved the transaction; an unknown or repeated one causes no
    // write.
    if (!product || !fulfilled || !fulfilled->Confirm(TransactionOf(*product))) return;
    // Saved at once: a transaction left unconfirmed in the file past its confirmation would stay there for good.
    if (Quorvel::IGameCore* core = Quorvel::Game::Core()) core->SaveSessions();
}

void StoreProcessing::Grant(const StoreProduct& product) {
    auto session = Game::Session();
    auto options = Game::Options();
    const bool noAds = product.name == "no_ads" || product.name == "no_ads_and_pack";
    // Stocks are chosen by exclusion: "barricades" and "annihilation" each fill their own stock,
    // "no_ads" fills neither, and any other name, such as "no_ads_and_pack", fills both. A pack
    // with value 5 turns stocks of 1 and 2 into 6 and 7.
    const bool barricades = product.name != "no_ads" && product.name != "annihilation";
    const bool annihilations = product.name != "no_ads" && product.name != "barricades";
    if (noAds && options) options->SetPurchased(true);
    // Checked after the no-ads option is set, so that part does not depend on a session.
    if (!session) return;
    if (barricades) session->SetAmountBarricade(session->AmountBarricade() + product.value);
    if (annihilations) session->SetAmountAnnigilation(session->AmountAnnigilation() + product.value);
}

void StoreProcessing::OnPurchaseFailed(std::shared_ptr<StoreProduct>, const Quorvel::Modules::StoreFailuerReason& reason) {
    SetBlocked(false);
    // A purchase the player cancelled closes quietly, without the error window.
    if (reason.canceled) return;
    WindowError::Open(reason.localizedText());
}

}  // namespace Sources
