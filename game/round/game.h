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
    /// The cache's living answer, else the locator's answer now, kept weakly: an empty or dead
    /// one is asked for again. Each accessor, defined beside its class, owns its cache.
    template <class T>
    static std::shared_ptr<T> Cached(platform::Ref<T>& cache) {
        if (auto found = cache.lock()) return found;
        auto found = Get<T>();
        cache = found;
        return found;
    }
};

}  // namespace Sources
