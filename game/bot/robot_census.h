#pragma once
// The robots on the field, looked up once a frame however many of the bot's parts ask: a walk
// over the whole scene is the costliest thing the bot does.

#include <vector>

namespace Sources {

class Enemy;

class RobotCensus {
public:
    /// Active robots in the scene's own order; valid until the end of the frame.
    static const std::vector<Enemy*>& Robots();
    /// A fresh look, whatever was looked up this frame: for what must see the state as it is now.
    static std::vector<Enemy*> Take();
    /// Drops the list: called when a run's host starts or stops, as frame numbers start again.
    static void Forget();
};

}  // namespace Sources
