#pragma once
// The round manager: starts, stops, restarts and continues a round by resetting the scene's
// pieces in a fixed order, carries the round's three flags, and decides where the home's fall
// leads.

#include "framework/core/event.h"
#include "platform/core/object.h"

namespace Sources {

class Home;

class GameManager : public platform::Object {
public:
    /// Shows the banner ad: the round manager is made when the game scene is set up.
    GameManager();

    void StartGame();
    void StopGame();
    /// Like StartGame, but keeps IsReborn and raises OnRestartGame.
    void RestartGame();
    /// After a watched video: home repaired, every robot annihilated for free, the schedule goes on.
    void ContinueGameAfterGameOver();

    /// The home has fallen in this round.
    bool GameOver = false;
    /// An interstitial is up over the game screen.
    bool AdsShowed = false;
    /// The player has already continued once in this round.
    bool IsReborn = false;

    Quorvel::Event<> OnRestartGame;
    Quorvel::Event<> OnStopGame;
    Quorvel::Event<> OnStartGame;

private:
    /// Resets the home and takes its fall, attached once however often a round starts.
    void ResetHome();
    /// Marks the round over unless the player has continued, then the continue offer (a video
    /// is ready and none was watched yet) or game over.
    void OnHomeFell(Home& home);
    void DeactivateBarricade();
    void ResetPlayerAndSpawner();
    void ClearHealthBars();
    void EnablePlayer();

    Quorvel::ScopedListener m_onHomeFell;
};

}  // namespace Sources
