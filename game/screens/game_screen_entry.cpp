/*
 * Clears the interface out of the way and starts a round, in that order.
 */
#include "game/screens/game_screen_entry.h"

#include "framework/ui/game_ui_component.h"
#include "framework/ui/i_game_ui.h"
#include "game/round/game.h"
#include "game/round/game_manager.h"

namespace Sources::GameScreenEntry {

void HideActiveScreen() {
    auto ui = Game::UI();
    if (!ui) return;
    // The cast gives null when no screen is active or it is of another type; then only the active
    // slot is cleared.
    if (auto* screen = dynamic_cast<Quorvel::UI::Core::GameUiComponent*>(ui->GetActiveScreen().get())) screen->Hide();
    ui->SetActiveScreen(nullptr);
}

void EnterGameScreen() {
    HideActiveScreen();
    if (auto manager = Game::GameManager()) manager->StartGame();
}

}  // namespace Sources::GameScreenEntry
