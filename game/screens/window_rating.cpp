/*
 * Closes the rating prompt on every answer, opening the rating link first when the player agrees
 * and the link service exists.
 */
#include "game/screens/window_rating.h"

#include "framework/services/rate_link.h"
#include "game/round/game.h"

namespace Sources {

void WindowRating::OnRateUs() {
    if (auto link = Game::Get<Quorvel::RateLink>()) link->Open();
    Hide();
}

void WindowRating::OnLater() { Hide(); }

void WindowRating::OnNoThanks() { Hide(); }

}  // namespace Sources
