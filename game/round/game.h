#pragma once
// The game's locator: cached accessors for its scene singletons and records, over the
// framework's service locator.

#include <memory>

#include "framework/core/game_service_locator.h"
#include "platform/core/object.h"

namespace Sources {

class GameConfig;
class GameConfigLoader;

class Game : public Quorvel::GameServiceLocator {
public:
    /// The registered balance configuration; empty until the start-up registers it.
    static std::shared_ptr<GameConfig> Config();
    /// The loader of the game scene; empty when the scene has none.
    static std::shared_ptr<Sources::GameConfigLoader> GameConfigLoader();

private:
    // Weak: an answer is kept while its object lives; an empty or dead one is asked for again.
    static platform::Ref<GameConfig> m_config;
    static platform::Ref<Sources::GameConfigLoader> m_gameConfigLoader;
};

}  // namespace Sources
