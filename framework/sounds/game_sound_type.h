#pragma once

#include <cstdint>

namespace Quorvel::Sounds {

/// How an entry picks its next clip.
enum class GameSoundType : std::int32_t {
    /// Any clip, each time.
    Random = 0,
    /// In order, staying on the last one; the order starts again after a pause.
    Consistent = 1,
    /// In order, round and round.
    ConsistentRepeat = 2,
};

}  // namespace Quorvel::Sounds
