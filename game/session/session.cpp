/*
 * Keeps the stocks and best score in range and announces changes made through the setters. On
 * waking, a first-launch flag saved with the record decides whether the starting stocks are handed
 * out.
 */
#include "game/session/session.h"

#include <algorithm>

#include "game/config/game_config.h"
#include "game/round/game.h"

namespace Sources {

std::shared_ptr<Session> Game::Session() {
    static platform::Ref<Sources::Session> cache;
    return Cached(cache);
}

Session::Session() : NextWeekDate(Quorvel::Common::DateTimeSerializable::FromTimePoint(std::chrono::system_clock::now())) {
    setName("Session");
}

void Session::OnAwake() { SetInitialAmountValues(); }

void Session::SetInitialAmountValues() {
    // The flag is among the visited fields, so a record loaded with it cleared keeps its stocks,
    // even when they are 0.
    if (!m_isFirstLaunch) return;
    m_isFirstLaunch = false;
    // The record may wake before any sheet has been downloaded.
    const GameConfig& c = Balance();
    // Written straight to the fields, so no change event is fired for the starting stocks.
    m_amountAnnigilation = c.InitialAmountAnnigilation;
    m_amountBarricade = c.InitialAmountBarricade;
}

// The equality test comes before the clamp: -1 on a stock of 0 announces 0 again.
void Session::SetAmountBarricade(int value) {
    if (value == m_amountBarricade) return;
    value = std::max(value, 0);
    m_amountBarricade = value;
    OnChangeAmountBarricade.Invoke(value);
}

void Session::SetAmountAnnigilation(int value) {
    if (value == m_amountAnnigilation) return;
    value = std::max(value, 0);
    m_amountAnnigilation = value;
    OnChangeAmountAnnigilation.Invoke(value);
}

void Session::SetBestScore(int value) {
    if (value == m_bestScore) return;
    value = std::max(value, 0);
    // Only a new high is stored and announced: with a best of 50, 40 is dropped and 60 is kept.
    if (value <= m_bestScore) return;
    m_bestScore = value;
    OnChangeBestScore.Invoke(value);
}

}  // namespace Sources
