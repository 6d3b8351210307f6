/*
 * Holds the round's score and passes a changed one first to the session, then to the listeners.
 */
#include "game/screens/counter_scores.h"

#include <algorithm>

#include "game/round/game.h"
#include "game/round/session.h"

namespace Sources {

void CounterScores::SetScores(int value) {
    if (value == m_scores) return;
    m_scores = std::max(value, 0);
    if (auto session = Game::Session()) session->SetBestScore(m_scores);
    OnChangeScores.Invoke(m_scores);
}

}  // namespace Sources
