/*
 * Keeps the score behind Game::CounterScores and hands each accepted change to the session before
 * listeners hear of it.
 */
#include "game/hud_model/counter_scores.h"

#include <algorithm>

#include "game/round/game.h"
#include "game/session/session.h"

namespace Sources {

std::shared_ptr<CounterScores> Game::CounterScores() {
    static platform::Ref<Sources::CounterScores> cache;
    return Cached(cache);
}

void CounterScores::SetScores(int value) {
    if (value == m_scores) return;
    // With 10 stored, SetScores(-5) stores and announces 0.
    m_scores = std::max(value, 0);
    if (auto session = Game::Session()) session->SetBestScore(m_scores);
    OnChangeScores.Invoke(m_scores);
}

}  // namespace Sources
