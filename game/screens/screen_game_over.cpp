/*
 * Fills the score lines each time the screen appears, offers a rating when due and stops the game.
 * Restart runs through the config loader and opens its target from the completion callback, while
 * Menu and Close go straight to the menu target. A flag links the press to the callback.
 */
#include "game/screens/screen_game_over.h"

#include <chrono>

#include "framework/ui/i_game_ui.h"
#include "game/config/game_config_loader.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/screens/screen_target.h"
#include "game/screens/window_pause.h"
#include "game/screens/window_rating.h"
#include "game/session/session.h"
#include "platform/ui/text.h"

namespace Sources {

void ScreenGameOver::OnShow() {
    ScreenBase::OnShow();
    m_restarting = false;
    SetScoresInfo();
    CheckRating();
    Game::GameManager()->StopGame();
}

void ScreenGameOver::SetScoresInfo() { FillScoreLines(m_currentScoreInfo.get(), m_bestScoreInfo.get()); }

void ScreenGameOver::CheckRating() {
    auto session = Game::Session();
    if (!session) return;
    using Clock = Quorvel::Common::DateTimeSerializable::Clock;
    const Clock::time_point now = Clock::now();
    // An unset date prompts at once; after that, a prompt on Monday at 10:00 holds the next one
    // back until the following Monday at 10:00.
    if (session->NextWeekDate.IsSet() && now < session->NextWeekDate.ToTimePoint()) return;
    session->NextWeekDate = Quorvel::Common::DateTimeSerializable::FromTimePoint(now + std::chrono::hours(24 * 7));
    if (auto ui = Game::UI()) ui->Show<WindowRating>();
}

void ScreenGameOver::OnRestart() {
    if (m_restarting) return;  // one reload at a time, however often the button is pressed
    m_restarting = true;
    platform::Ref<ScreenGameOver> self(this);
    auto proceed = [self] {
        ScreenGameOver* screen = self.get();
        // The callback can outlive the screen, and OnShow clears the flag, so a load from an
        // earlier showing opens nothing.
        if (screen == nullptr || !screen->m_restarting) return;
        screen->m_restarting = false;
        ShowScreenTarget(screen->m_restartScreen, "restart");
    };
    if (auto loader = Game::GameConfigLoader())
        loader->LoadGameConfig(proceed);
    else
        proceed();
}

void ScreenGameOver::OnMenu() { ShowScreenTarget(m_menuScreen, "menu"); }

void ScreenGameOver::OnClose() { OnMenu(); }

}  // namespace Sources
