/*
 * Shows the stocks and the packs offered for money or for a video, and leads into a round.
 * UpdateInfo redraws everything from the session, store, configuration and ads, while the narrower
 * handlers touch just the widgets their event concerns. Videos and the config load finish in
 * callbacks, which hold a Ref and check it because the screen may be gone by then. The UI block
 * set before a video must be lifted on every path out of its callback.
 */
#include "game/screens/screen_recharge.h"

#include <string>

#include "framework/ads/i_game_ads.h"
#include "framework/localization/i_localization.h"
#include "framework/store/i_game_store.h"
#include "game/config/game_config.h"
#include "game/config/game_config_loader.h"
#include "game/round/game.h"
#include "game/screens/screen_game.h"
#include "game/screens/store_texts.h"
#include "game/session/session.h"
#include "platform/scene/game_object.h"

namespace Sources {

using Quorvel::Modules::StoreProduct;

// This subscription lasts through hiding, unlike those made in OnShow, so a purchase that
// completes while another screen is up still lifts the UI block.
void ScreenRecharge::Start() {
    ScreenBase::Start();
    if (auto store = Game::Store()) m_onPurchaseComplete = store->OnPurchaseComplete().Listen(this, &ScreenRecharge::PurchaseComplete);
}

void ScreenRecharge::OnShow() {
    ScreenBase::OnShow();
    // The only place the flag is cleared: Play works once per showing.
    m_playRequested = false;
    UpdateInfo();
    if (auto ads = Game::Ads()) m_onRewardedState = ads->OnRewardedState().Listen(this, &ScreenRecharge::OnRewardedState);
    // Opened before the store was ready, the packs and prices fill in the moment it is.
    if (auto store = Game::Store()) {
        m_onStoreReady = store->OnInitializationComplete().Listen(this, &ScreenRecharge::UpdateInfo);
    }
    if (auto session = Game::Session()) {
        m_onAmountAnnigilation =
            session->OnChangeAmountAnnigilation.Listen(this, &ScreenRecharge::OnChangeAmountAnnigilation);
        m_onAmountBarricade = session->OnChangeAmountBarricade.Listen(this, &ScreenRecharge::OnChangeAmountBarricade);
    }
}

void ScreenRecharge::OnHide() {
    ScreenBase::OnHide();
    Unsubscribe();
}

void ScreenRecharge::OnDestroy() {
    Unsubscribe();
    m_onPurchaseComplete.Reset();
}

// Leaves the purchase listener alone, since it has to survive hiding; OnDestroy resets that one.
void ScreenRecharge::Unsubscribe() {
    m_onRewardedState.Reset();
    m_onStoreReady.Reset();
    m_onAmountAnnigilation.Reset();
    m_onAmountBarricade.Reset();
}

// Also the store-ready handler, so it has to cope with any service being absent. Labels whose
// source is missing keep their text or show the placeholder.
void ScreenRecharge::UpdateInfo() {
    auto session = Game::Session();
    auto store = Game::Store();
    auto config = Game::Config();
    if (session) {
        StoreTexts::SetAmount(m_aniggilationAmount.get(), session->AmountAnnigilation());
        StoreTexts::SetAmount(m_barricadeAmount.get(), session->AmountBarricade());
    }
    const bool initialized = store && store->Initialized();
    auto annihilation = store ? store->GetProduct("annihilation") : nullptr;
    auto barricades = store ? store->GetProduct("barricades") : nullptr;
    // A product the catalogue lacks cannot be bought, whatever the store's state.
    if (platform::Button* b = m_packAnnigilationIAPBtn.get()) b->SetInteractable(initialized && annihilation);
    if (platform::Button* b = m_packBarricadeIAPBtn.get()) b->SetInteractable(initialized && barricades);

    // The second argument is a localization key, not a product id, which is why "barricads" here
    // and "barricades" above differ. Each has to match its own table.
    StoreTexts::SetPack(m_descrPackBarricadeIAP.get(), "barricads", barricades.get());
    StoreTexts::SetPack(m_descrPackAnnigilationIAP.get(), "annigilations", annihilation.get());
    StoreTexts::SetPrice(m_costAnnigilationPackIAP.get(), initialized, annihilation.get());
    StoreTexts::SetPrice(m_costBarricadePackIAP.get(), initialized, barricades.get());

    // The video packs take their size from the configuration, not from a store product, so they
    // can be described before the store is ready.
    if (config) {
        StoreTexts::SetPack(m_descrPackAnnigilationADS.get(), "annigilations", config->AmountAnnigilationForADS);
        StoreTexts::SetPack(m_descrPackBarricadeADS.get(), "barricads", config->AmountBarricadeForADS);
    }
    auto ads = Game::Ads();
    // Sets the starting state by calling the event handler directly; later changes arrive through
    // the listener. With no ads service the video buttons are disabled and the note is shown.
    OnRewardedState(ads && ads->IsRewardedReady());
}

void ScreenRecharge::OnChangeAmountBarricade(int value) { StoreTexts::SetAmount(m_barricadeAmount.get(), value); }

void ScreenRecharge::OnChangeAmountAnnigilation(int value) { StoreTexts::SetAmount(m_aniggilationAmount.get(), value); }

void ScreenRecharge::OnRewardedState(bool state) {
    if (platform::Button* b = m_packAnnigilationADSBtn.get()) b->SetInteractable(state);
    if (platform::Button* b = m_packBarricadeADSBtn.get()) b->SetInteractable(state);
    if (platform::GameObject* note = m_videoNotReady.get()) note->SetActive(!state);
}

// The product is not needed, because UpdateInfo reads the stocks and the catalogue again.
void ScreenRecharge::PurchaseComplete(std::shared_ptr<StoreProduct>) {
    if (auto ui = Game::UI()) ui->SetIsBlocked(false);
    UpdateInfo();
}

void ScreenRecharge::OnGetFreeBarricade() {
    auto ads = Game::Ads();
    // Has to return before the block is set: with no video there would be no callback to lift it.
    if (!ads) return;
    if (auto ui = Game::UI()) ui->SetIsBlocked(true);
    platform::Ref<ScreenRecharge> self(this);
    ads->ShowRewarded([self](bool succes, int value) {
        // If the screen was destroyed during the video, no reward is added, but the UI block is
        // still lifted.
        if (ScreenRecharge* screen = self.get()) screen->AdsCallbackBarricade(succes, value);
        else if (auto ui = Game::UI()) ui->SetIsBlocked(false);
    });
}

// Follows the same steps as OnGetFreeBarricade, with the other stock's callback.
void ScreenRecharge::OnGetFreeAnnigilation() {
    auto ads = Game::Ads();
    if (!ads) return;
    if (auto ui = Game::UI()) ui->SetIsBlocked(true);
    platform::Ref<ScreenRecharge> self(this);
    ads->ShowRewarded([self](bool succes, int value) {
        if (ScreenRecharge* screen = self.get()) screen->AdsCallbackAnnigilation(succes, value);
        else if (auto ui = Game::UI()) ui->SetIsBlocked(false);
    });
}

// The block goes first, so a failed or abandoned video releases the UI too. The reward is the
// configured amount, not the callback's number: a stock of 2 with 3 configured becomes 5.
void ScreenRecharge::AdsCallbackBarricade(bool succes, int) {
    if (auto ui = Game::UI()) ui->SetIsBlocked(false);
    auto session = Game::Session();
    auto config = Game::Config();
    if (succes && session && config) session->SetAmountBarricade(session->AmountBarricade() + config->AmountBarricadeForADS);
}

void ScreenRecharge::AdsCallbackAnnigilation(bool succes, int) {
    if (auto ui = Game::UI()) ui->SetIsBlocked(false);
    auto session = Game::Session();
    auto config = Game::Config();
    if (succes && session && config)
        session->SetAmountAnnigilation(session->AmountAnnigilation() + config->AmountAnnigilationForADS);
}

void ScreenRecharge::OnPlay() {
    // A second press while the sheet loads would start a second round behind the first.
    if (m_playRequested) return;
    m_playRequested = true;
    platform::Ref<ScreenRecharge> self(this);
    auto proceed = [self] {
        if (ScreenRecharge* screen = self.get()) screen->EnterGameScreen();
    };
    // Without a loader the round starts at once with the values already in place.
    if (auto loader = Game::GameConfigLoader()) loader->LoadGameConfig(proceed);
    else proceed();
}

void ScreenRecharge::EnterGameScreen() {
    // Left already (back to the menu while the sheet loaded): no round behind the player's back.
    if (State() == UiState::Hidden || State() == UiState::Hiding) return;
    if (auto ui = Game::UI()) ui->Show<ScreenGame>();  // showing it starts the round
}

// Returning null keeps the player here until the video or purchase has lifted the block.
std::shared_ptr<Quorvel::UI::ScreenBase> ScreenRecharge::BackScreen() {
    if (auto ui = Game::UI(); ui && ui->IsBlocked()) return nullptr;
    return ScreenBase::BackScreen();
}

// Shows the base class's back target itself; with no target the press does nothing.
void ScreenRecharge::OnBack() {
    if (auto target = ScreenBase::BackScreen()) target->Show();
}

}  // namespace Sources
