#pragma once
// The way from the interface into a round. It stands in for showing the in-game screen until
// that screen exists: then EnterGameScreen becomes `Show<ScreenGame>()`, whose showing starts
// the round.

namespace Sources::GameScreenEntry {

/// Hides the active screen and leaves none active, so presses and drags reach the field.
void HideActiveScreen();
/// HideActiveScreen, then the round starts.
void EnterGameScreen();

}  // namespace Sources::GameScreenEntry
