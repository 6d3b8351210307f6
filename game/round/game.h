#pragma once
// The game's locator: cached accessors for its scene singletons and records, over the
// framework's service locator.

#include <memory>

#include "framework/core/game_service_locator.h"
#include "platform/core/object.h"

namespace Sources {

class GameConfig;
class GameConfigLoader;
class Session;
class Player;
class TrajectoryBuilder;
class EnemySpawner;
class SFX_Effects;
class Home;
class UIGameEffects;
class EnemyDestination;
class TrajectoryLineBuilder;
class BarricadeSpawner;
class Barricade;
class CounterScores;
class GameManager;
class BlockUI;

/// Every accessor answers its first living answer again; an empty or destroyed answer is asked
/// for again on the next call. Empty while the object is not registered.
class Game : public Quorvel::GameServiceLocator {
public:
    static std::shared_ptr<GameConfig> Config();
    static std::shared_ptr<Sources::Session> Session();
    static std::shared_ptr<Sources::Player> Player();
    static std::shared_ptr<Sources::TrajectoryBuilder> TrajectoryBuilder();
    static std::shared_ptr<Sources::EnemySpawner> EnemySpawner();
    static std::shared_ptr<Sources::SFX_Effects> SFX_Effects();
    static std::shared_ptr<Sources::Home> Home();
    static std::shared_ptr<Sources::UIGameEffects> UIGameEffects();
    static std::shared_ptr<Sources::EnemyDestination> EnemyDestination();
    static std::shared_ptr<Sources::TrajectoryLineBuilder> TrajectoryLineBuilder();
    static std::shared_ptr<Sources::BarricadeSpawner> BarricadeSpawner();
    static std::shared_ptr<Sources::Barricade> Barricade();
    static std::shared_ptr<Sources::GameConfigLoader> GameConfigLoader();
    static std::shared_ptr<Sources::CounterScores> CounterScores();
    /// The registered round manager, or a new one registered now (which shows the banner).
    static std::shared_ptr<Sources::GameManager> GameManager();
    static std::shared_ptr<Sources::BlockUI> BlockUI();

    /// Quits the application.
    static void Close();

    /// Registers a scene singleton with the core; called by the singletons when created.
    static void Register(platform::Object* obj);
    /// Unregisters it again; called when it is destroyed.
    static void Unregister(platform::Object* obj);

private:
    // Weak: an answer is kept while its object lives; an empty or dead one is asked for again.
    static platform::Ref<GameConfig> m_config;
    static platform::Ref<Sources::Session> m_session;
    static platform::Ref<Sources::Player> m_player;
    static platform::Ref<Sources::TrajectoryBuilder> m_trajectoryBuilder;
    static platform::Ref<Sources::EnemySpawner> m_enemySpawner;
    static platform::Ref<Sources::SFX_Effects> m_sfxEffects;
    static platform::Ref<Sources::Home> m_home;
    static platform::Ref<Sources::UIGameEffects> m_uiGameEffects;
    static platform::Ref<Sources::EnemyDestination> m_enemyDestination;
    static platform::Ref<Sources::TrajectoryLineBuilder> m_trajectoryLineBuilder;
    static platform::Ref<Sources::BarricadeSpawner> m_barricadeSpawner;
    static platform::Ref<Sources::Barricade> m_barricade;
    static platform::Ref<Sources::GameConfigLoader> m_gameConfigLoader;
    static platform::Ref<Sources::CounterScores> m_counterScores;
    static platform::Ref<Sources::GameManager> m_gameManager;
    static platform::Ref<Sources::BlockUI> m_blockUI;
};

}  // namespace Sources
