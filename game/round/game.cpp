/*
 * Gives the game's code one place to find its shared objects. Each accessor first tries its own
 * weak cache and goes to the framework's locator only when that yields nothing, then stores the
 * answer. GameManager differs by creating what it cannot find. Register and Unregister feed the
 * same locator from raw object pointers.
 */
#include "game/round/game.h"

#include "game/config/game_config.h"
#include "game/config/game_config_loader.h"
#include "game/defences/barricade.h"
#include "game/defences/barricade_spawner.h"
#include "game/defences/home.h"
#include "game/effects/sfx_effects.h"
#include "game/enemies/enemy_destination.h"
#include "game/enemies/enemy_spawner.h"
#include "game/player/player.h"
#include "game/player/trajectory_builder.h"
#include "game/player/trajectory_line_builder.h"
#include "game/round/game_manager.h"
#include "game/round/session.h"
#include "game/screens/block_ui.h"
#include "game/screens/counter_scores.h"
#include "game/screens/ui_game_effects.h"
#include "platform/app/application.h"

namespace Sources {

// One cache per accessor, shared by the whole program and filled on demand, so objects may be
// registered in any order.
platform::Ref<GameConfig> Game::m_config;
platform::Ref<Sources::Session> Game::m_session;
platform::Ref<Sources::Player> Game::m_player;
platform::Ref<Sources::TrajectoryBuilder> Game::m_trajectoryBuilder;
platform::Ref<Sources::EnemySpawner> Game::m_enemySpawner;
platform::Ref<Sources::SFX_Effects> Game::m_sfxEffects;
platform::Ref<Sources::Home> Game::m_home;
platform::Ref<Sources::UIGameEffects> Game::m_uiGameEffects;
platform::Ref<Sources::EnemyDestination> Game::m_enemyDestination;
platform::Ref<Sources::TrajectoryLineBuilder> Game::m_trajectoryLineBuilder;
platform::Ref<Sources::BarricadeSpawner> Game::m_barricadeSpawner;
platform::Ref<Sources::Barricade> Game::m_barricade;
platform::Ref<Sources::GameConfigLoader> Game::m_gameConfigLoader;
platform::Ref<Sources::CounterScores> Game::m_counterScores;
platform::Ref<Sources::GameManager> Game::m_gameManager;
platform::Ref<Sources::BlockUI> Game::m_blockUI;

namespace {

// Shared by the accessors that only look up and never create.
template <class T>
std::shared_ptr<T> Cached(platform::Ref<T>& cache) {
    // Locking yields a shared pointer, so the object stays alive for as long as the caller holds
    // the result, even if it is unregistered meanwhile.
    if (auto found = cache.lock()) return found;
    auto found = Game::Get<T>();
    // An empty answer is stored too and does no harm: the next lock fails and the locator is asked
    // again.
    cache = found;
    return found;
}

}  // namespace

// May be empty, so callers test the result; the axe's code then falls back to a default
// GameConfig.
std::shared_ptr<GameConfig> Game::Config() { return Cached(m_config); }
std::shared_ptr<Session> Game::Session() { return Cached(m_session); }
std::shared_ptr<Player> Game::Player() { return Cached(m_player); }
std::shared_ptr<TrajectoryBuilder> Game::TrajectoryBuilder() { return Cached(m_trajectoryBuilder); }
std::shared_ptr<EnemySpawner> Game::EnemySpawner() { return Cached(m_enemySpawner); }
std::shared_ptr<SFX_Effects> Game::SFX_Effects() { return Cached(m_sfxEffects); }
std::shared_ptr<Home> Game::Home() { return Cached(m_home); }
std::shared_ptr<UIGameEffects> Game::UIGameEffects() { return Cached(m_uiGameEffects); }
std::shared_ptr<EnemyDestination> Game::EnemyDestination() { return Cached(m_enemyDestination); }
std::shared_ptr<TrajectoryLineBuilder> Game::TrajectoryLineBuilder() { return Cached(m_trajectoryLineBuilder); }
std::shared_ptr<BarricadeSpawner> Game::BarricadeSpawner() { return Cached(m_barricadeSpawner); }
std::shared_ptr<Barricade> Game::Barricade() { return Cached(m_barricade); }
std::shared_ptr<GameConfigLoader> Game::GameConfigLoader() { return Cached(m_gameConfigLoader); }
std::shared_ptr<CounterScores> Game::CounterScores() { return Cached(m_counterScores); }
std::shared_ptr<BlockUI> Game::BlockUI() { return Cached(m_blockUI); }

// Unlike the other accessors, a call here has a side effect when no manager is cached, so it is no
// way to test whether one exists.
std::shared_ptr<GameManager> Game::GameManager() {
    if (auto found = m_gameManager.lock()) return found;
    // The qualifier is needed: inside Game the plain name means this accessor, not the class.
    auto found = Game::Add<Sources::GameManager>();
    m_gameManager = found;
    return found;
}

void Game::Close() { platform::Application::Quit(); }

// Null is ignored. The locator takes shared pointers, so the raw one is converted first.
void Game::Register(platform::Object* obj) {
    if (obj != nullptr) Add(platform::SharedFrom<platform::Object>(obj));
}

// Mirrors Register, with the same conversion and the same pass on null. The cache is left alone
// here, so an accessor can still return the object while something keeps it alive.
void Game::Unregister(platform::Object* obj) {
    if (obj != nullptr) Remove(platform::SharedFrom<platform::Object>(obj));
}

}  // namespace Sources
