#pragma once
// What one round came to: the score, how far the schedule got, how long the home stood, the
// defences used and the robots killed by kind. Watches the field once a frame; a defence counts
// when its stock went down, whoever pressed its button.

#include <array>
#include <unordered_map>

#include "platform/core/object.h"

namespace Sources {

class Enemy;

struct RoundResult {
    int score = 0;
    int attack = 1;
    int wave = 1;
    int landing = 1;
    double seconds = 0;
    int barricades = 0;
    int annihilations = 0;
    /// Indexed by e_RobotType.
    std::array<int, 4> killed{};
};

class RoundStats {
public:
    /// A fresh count for a round that starts now.
    void Begin();
    /// Called after every frame of the round with its game time step.
    void Observe(float dt);
    const RoundResult& result() const { return _result; }

private:
    void CountStocks();

    struct Watched {
        platform::Ref<Enemy> robot;
        bool dead = false;
    };

    RoundResult _result;
    std::unordered_map<const Enemy*, Watched> _watched;
    int _framesToLook = 0;
    int _barricadeStock = 0;
    int _annihilationStock = 0;
};

}  // namespace Sources
