#pragma once
// Starts a round at once at a given attack, as if it had been played up to there: for a
// designer who wants to see a late attack without playing the early ones. The programs ask for
// it from their command line; the game scene carries it out once the framework is ready.

#include "platform/scene/script.h"

namespace Sources {

class ScreenGame;

class RoundStarter : public platform::Script {
public:
    /// The latest attack a round can be started at: far past anything a player reaches.
    static constexpr int kMostAttack = 10000;

    /// The next game scene starts a round at `attack` (1 to kMostAttack) as soon as it is ready; once.
    static void Request(int attack);
    /// The attack asked for and not yet started, or 0; taking it clears the request.
    static int TakeRequest();

    int m_attack = 1;

protected:
    void Start() override;

private:
    platform::Task StartWhenReady();

    platform::Ref<ScreenGame> m_screen;
};

}  // namespace Sources
