/*
 * Freezes game time while the window is shown and fills in two score texts from the running
 * counter and the session record. The buttons hide the window, and Restart and Menu then go on to
 * their target screen.
 */
#include "game/screens/window_pause.h"

#include <string>

#include "framework/localization/i_localization.h"
#include "game/hud_model/counter_scores.h"
#include "game/round/game.h"
#include "game/screens/screen_target.h"
#include "game/session/session.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace Sources {
namespace {

// Without a localization service the key itself is the label, so a score of 12 reads
// "current_score: 12".
std::string Line(const char* key, int value) {
    auto loc = Game::Localization();
    return (loc ? loc->Get(key) : std::string(key)) + ": " + std::to_string(value);
}

}  // namespace

// Either text may be null and is then skipped; a missing counter or session shows as 0.
void FillScoreLines(platform::Text* current, platform::Text* best) {
    auto scores = Game::CounterScores();
    auto session = Game::Session();
    if (current != nullptr) current->text = Line("current_score", scores ? scores->Scores() : 0);
    if (best != nullptr) best->text = Line("best_score", session ? session->BestScore() : 0);
}

void WindowPause::OnShow() {
    WindowBase::OnShow();
    platform::Time::SetTimeScale(0);
    SetScoresInfo();
}

void WindowPause::OnHide() {
    WindowBase::OnHide();
    // Sets the scale to 1 outright; the value from before the window opened is not remembered.
    platform::Time::SetTimeScale(1);
}

void WindowPause::SetScoresInfo() { FillScoreLines(m_currentScoreInfo.get(), m_bestScoreInfo.get()); }

void WindowPause::OnContinue() { Hide(); }

void WindowPause::OnClose() { Hide(); }

void WindowPause::OnRestart() {
    Hide();
    ShowScreenTarget(m_restartScreen, "restart");
}

void WindowPause::OnMenu() {
    Hide();
    ShowScreenTarget(m_menuScreen, "menu");
}

}  // namespace Sources
