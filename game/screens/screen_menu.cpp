/*
 * Keeps the title screen's best-score line current and routes its buttons. Showing the screen
 * draws the line and then subscribes to score and language changes; both handlers redraw through
 * RefreshBestScore, which reads the session afresh. Hiding or destroying the screen drops the
 * subscriptions.
 */
#include "game/screens/screen_menu.h"

#include "framework/localization/i_localization.h"
#include "game/config/game_config.h"
#include "game/defences/home.h"
#include "game/round/game.h"
#include "game/screens/screen_recharge.h"
#include "game/screens/screen_shop.h"
#include "game/screens/window_settings.h"
#include "game/session/session.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/scene/game_object.h"

namespace Sources {

void ScreenMenu::OnShow() {
    ScreenBase::OnShow();
    // The title screen's backdrop is the home standing, also after the last round took it down.
    if (auto home = Game::Home()) home->ShowIntact();
    RefreshBestScore();
    if (auto session = Game::Session()) m_onBestScore = session->OnChangeBestScore.Listen(this, &ScreenMenu::OnChangeBestScore);
    if (auto loc = Game::Localization()) m_onLocalize = loc->OnLocalize().Listen(this, &ScreenMenu::OnLocalize);
    // Decided anew at each showing; a missing configuration hides the button just as an empty
    // address does.
    if (platform::GameObject* privacy = m_privacyPolicyBtn.get()) {
        auto config = Game::Config();
        privacy->SetActive(config && !config->PrivacyUrl.empty());
    }
}

void ScreenMenu::OnHide() {
    ScreenBase::OnHide();
    Unsubscribe();
}

// Covers a screen destroyed while still shown, when the listeners are still held.
void ScreenMenu::OnDestroy() { Unsubscribe(); }

void ScreenMenu::Unsubscribe() {
    m_onBestScore.Reset();
    m_onLocalize.Reset();
}

void ScreenMenu::OnChangeBestScore(int) { RefreshBestScore(); }

void ScreenMenu::OnLocalize() { RefreshBestScore(); }

// With no session the label keeps its old text. Without localization the key itself is the title,
// so a best of 120 reads "best_score: 120".
void ScreenMenu::RefreshBestScore() {
    platform::Text* label = m_bestScoreInfo.get();
    auto session = Game::Session();
    if (!label || !session) return;
    const std::string title = Game::Localization() ? Game::Localization()->Get("best_score") : "best_score";
    label->text = title + ": " + std::to_string(session->BestScore());
}

std::shared_ptr<Quorvel::UI::ScreenBase> ScreenMenu::BackScreen() {
    Game::Close();
    return ScreenBase::BackScreen();
}

void ScreenMenu::OnPlay() {
    if (auto ui = Game::UI()) ui->Show<ScreenRecharge>();
}

void ScreenMenu::OnShop() {
    if (auto ui = Game::UI()) ui->Show<ScreenShop>();
}

void ScreenMenu::OnSettings() {
    if (auto ui = Game::UI()) ui->Show<WindowSettings>();
}

// Checks the address again, so a call without one logs a warning instead of opening an empty page.
void ScreenMenu::OnPrivacyPolicy() {
    auto config = Game::Config();
    if (!config || config->PrivacyUrl.empty()) {
        platform::Debug::LogWarning("ScreenMenu: the configuration names no privacy policy address");
        return;
    }
    platform::Application::OpenWebPage(config->PrivacyUrl);
}

void ScreenMenu::OnClose() { Game::Close(); }

}  // namespace Sources
