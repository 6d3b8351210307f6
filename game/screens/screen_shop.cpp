/*
 * Switches the shop between a closed state and its offers, depending on whether the store is
 * ready. OnShow picks the state; UpdateInfo builds the open one and runs again when the store
 * becomes ready or a purchase completes. The stock labels work in both states, as they depend on
 * the session alone. The store-ready listener lives from Start to destruction, the others only
 * while the screen is shown.
 */
#include "game/screens/screen_shop.h"

#include "framework/localization/i_localization.h"

#include "framework/services/data_options.h"
#include "framework/store/i_game_store.h"
#include "game/round/game.h"
#include "game/screens/store_texts.h"
#include "game/session/session.h"
#include "platform/app/application.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

// Lets callers pass a scene reference that may be unset.
void SetActive(platform::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void ScreenShop::Start() {
    ScreenBase::Start();
    if (auto store = Game::Store()) m_onStoreReady = store->OnInitializationComplete().Listen(this, &ScreenShop::UpdateInfo);
}

void ScreenShop::OnShow() {
    ScreenBase::OnShow();
    auto store = Game::Store();
    if (store && store->Initialized()) {
        UpdateInfo();
    } else {
        // The closed state: the stocks still show, the notice appears, and the offers and restore
        // button are hidden. UpdateInfo has to undo each of these, so a widget hidden here needs a
        // matching line there.
        RefreshAmounts();
        if (platform::Text* notice = m_shopIsNoAvalaible.get()) notice->gameObject()->SetActive(true);
        if (platform::Button* restore = m_restorePurchasedBtn.get()) restore->gameObject()->SetActive(false);
        SetActive(m_noAds.get(), false);
        SetActive(m_noAdsAndPack.get(), false);
        SetActive(m_root.get(), false);
    }
    if (auto session = Game::Session()) {
        m_onAmountBarricade = session->OnChangeAmountBarricade.Listen(this, &ScreenShop::OnChangeAmountBarricade);
        m_onAmountAnnigilation = session->OnChangeAmountAnnigilation.Listen(this, &ScreenShop::OnChangeAmountAnnigilation);
    }
    if (store) m_onPurchaseComplete = store->OnPurchaseComplete().Listen(this, &ScreenShop::PurchaseComplete);
}

void ScreenShop::OnHide() {
    ScreenBase::OnHide();
    Unsubscribe();
}

void ScreenShop::OnDestroy() {
    Unsubscribe();
    m_onStoreReady.Reset();
}

// The store-ready listener is left out on purpose of hiding: it stays until OnDestroy, so the shop
// can open up whenever the store reports in.
void ScreenShop::Unsubscribe() {
    m_onAmountBarricade.Reset();
    m_onAmountAnnigilation.Reset();
    m_onPurchaseComplete.Reset();
}

void ScreenShop::UpdateInfo() {
    // Restoring is an App Store rule; elsewhere purchases come back by themselves.
    if (platform::Button* restore = m_restorePurchasedBtn.get())
        restore->gameObject()->SetActive(platform::Application::platform() == platform::RuntimePlatform::IPhonePlayer);
    auto options = Game::Options();
    // Missing options count as ads still on, so both ad-removal offers stay visible; once
    // purchased, both disappear.
    const bool adsOn = !(options && options->Purchased());
    SetActive(m_noAds.get(), adsOn);
    SetActive(m_noAdsAndPack.get(), adsOn);
    SetActive(m_root.get(), true);
    RefreshAmounts();
    if (platform::Text* notice = m_shopIsNoAvalaible.get()) notice->gameObject()->SetActive(false);

    auto store = Game::Store();
    const bool ready = store && store->Initialized();
    // A store that is not ready, or a product it lacks, gives the "---" placeholder.
    auto price = [&](platform::Text* label, const char* product) {
        StoreTexts::SetPrice(label, ready, store ? store->GetProduct(product).get() : nullptr);
    };
    price(_costDisableAds.get(), "no_ads");
    price(_costDisableAdsAndPack.get(), "no_ads_and_pack");
    price(_costStarterPack.get(), "starter_pack");
    price(_costMegaPack.get(), "mega_pack");

    auto loc = Game::Localization();
    // Puts the product's amount into the localized sentence: a value of 5 is passed as "5", a
    // missing product as "---". Without localization the label keeps its scene text.
    auto info = [&](platform::Text* label, const char* key, const char* product) {
        if (label == nullptr || !loc) return;
        const auto* item = store ? store->GetProduct(product).get() : nullptr;
        label->text = loc->Get(key, {item ? std::to_string(item->value) : std::string(StoreTexts::kNoPrice)});
    };
    info(m_noAdsInfo.get(), "shop_no_ads_info", "no_ads");
    info(m_noAdsAndPackInfo.get(), "shop_no_ads_and_pack_info", "no_ads_and_pack");
    // The starter and mega packs share one sentence and differ only in the amount filled in.
    info(m_starterPackInfo.get(), "shop_pack_info", "starter_pack");
    info(m_megaPackInfo.get(), "shop_pack_info", "mega_pack");
}

void ScreenShop::RefreshAmounts() {
    if (auto session = Game::Session()) {
        StoreTexts::SetAmount(m_aniggilationAmount.get(), session->AmountAnnigilation());
        StoreTexts::SetAmount(m_barricadeAmount.get(), session->AmountBarricade());
    }
}

void ScreenShop::OnChangeAmountBarricade(int value) { StoreTexts::SetAmount(m_barricadeAmount.get(), value); }

void ScreenShop::OnChangeAmountAnnigilation(int value) { StoreTexts::SetAmount(m_aniggilationAmount.get(), value); }

// A full redraw instead of a label update, because a purchase can also change which offers are
// shown.
void ScreenShop::PurchaseComplete(std::shared_ptr<Quorvel::Modules::StoreProduct>) { UpdateInfo(); }

std::shared_ptr<Quorvel::UI::ScreenBase> ScreenShop::BackScreen() {
    if (auto ui = Game::UI(); ui && ui->IsBlocked()) return nullptr;
    return ScreenBase::BackScreen();
}

// Shows the base class's target itself, and does nothing when there is none.
void ScreenShop::OnBack() {
    if (auto target = ScreenBase::BackScreen()) target->Show();
}

}  // namespace Sources
