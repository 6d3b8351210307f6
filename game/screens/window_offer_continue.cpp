/*
 * Stops the clock while the offer is open; a successful rewarded video continues the game, and
 * declining or a failed video just closes the window. These paths meet in Close, after which
 * OnHide reads GameOver to decide whether the game-over screen follows.
 */
#include "game/screens/window_offer_continue.h"

#include "framework/ads/i_game_ads.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/screens/screen_target.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"

namespace Sources {

void WindowOfferContinue::OnShow() {
    WindowBase::OnShow();
    platform::Time::SetTimeScale(0);
    auto ads = Game::Ads();
    // Sets the button at once, without waiting for a state notice; with no ads service it is
    // disabled and nothing is listened to.
    OnRewardedState(ads && ads->IsRewardedReady());
    if (ads) m_onRewardedState = ads->OnRewardedState().Listen(this, &WindowOfferContinue::OnRewardedState);
}

void WindowOfferContinue::OnHide() {
    WindowBase::OnHide();
    m_onRewardedState.Reset();
    if (Game::GameManager()->GameOver) ShowScreenTarget(m_gameOverScreen, "game-over");
    platform::Time::SetTimeScale(1);
}

void WindowOfferContinue::OnRewardedState(bool ready) {
    if (platform::Button* button = m_continueBtn.get()) button->SetInteractable(ready);
}

void WindowOfferContinue::OnNoThanks() { Close(); }

void WindowOfferContinue::Close() {
    // A late video answer after the window has gone must not open the game-over screen twice.
    if (State() == UiState::Showing || State() == UiState::Shown) Hide();
}

void WindowOfferContinue::OnRestartForADS() {
    auto ads = Game::Ads();
    if (!ads) {
        AdsCallbackContinue(false, 0);
        return;
    }
    // The answer may come after the window is gone, so the callback checks a reference instead of
    // using a bare this.
    platform::Ref<WindowOfferContinue> self(this);
    ads->ShowRewarded([self](bool succes, int value) {
        if (WindowOfferContinue* window = self.get()) window->AdsCallbackContinue(succes, value);
    });
}

void WindowOfferContinue::AdsCallbackContinue(bool succes, int) {
    // Continuing must come before Close, because OnHide checks GameOver.
    if (succes) Game::GameManager()->ContinueGameAfterGameOver();
    Close();
}

}  // namespace Sources
