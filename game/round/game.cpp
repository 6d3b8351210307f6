#include "game/round/game.h"

#include "game/config/game_config.h"
#include "game/config/game_config_loader.h"

namespace Sources {

platform::Ref<GameConfig> Game::m_config;
platform::Ref<Sources::GameConfigLoader> Game::m_gameConfigLoader;

namespace {

template <class T>
std::shared_ptr<T> Cached(platform::Ref<T>& cache) {
    if (auto found = cache.lock()) return found;
    auto found = Game::Get<T>();
    cache = found;
    return found;
}

}  // namespace

std::shared_ptr<GameConfig> Game::Config() { return Cached(m_config); }

std::shared_ptr<Sources::GameConfigLoader> Game::GameConfigLoader() { return Cached(m_gameConfigLoader); }

}  // namespace Sources
