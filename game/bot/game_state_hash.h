#pragma once
// A fingerprint of the round as it stands: every robot on the field (place, hit points, state),
// the score, the stocks, the home's hit points and the schedule's position. Two runs with the
// same seed, configuration, inputs and time steps give the same value at every frame.

#include <cstdint>

namespace Sources {

class GameStateHash {
public:
    /// 64-bit FNV-1a over the state above; robots in the scene's own order.
    static std::uint64_t Compute();
};

}  // namespace Sources
