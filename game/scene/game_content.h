#pragma once
// Registers the game's scenes and start-up functions with the engine. Both programs and the
// game's tests call this once before starting a host.

namespace Sources {

void RegisterGameContent();

}  // namespace Sources
