#pragma once
// The static entry through which every part of the framework and the game reaches modules.

#include <memory>
#include <vector>

#include "framework/core/game_state.h"
#include "framework/core/i_game_core.h"

namespace Quorvel {

class ApplicationEvents;
class DataOptions;
class GameEvents;
class GameTicks;
namespace Modules {
class IGameSound;
class IGameAds;
class IGameUI;
class IGameStore;
class IAnalitics;
class ILocalization;
}  // namespace Modules
namespace Processing {
class GameInput;
}  // namespace Processing

/// The locator members that do not depend on the options class. Every getter forwards to the
/// core; with no core they answer empty. The module getters (Sound to Localization) are defined
/// in framework/composition/, which knows the modules; the kernel sees them declared only.
class ServiceLocatorBase {
public:
    static GameState& State();
    static ApplicationEvents& Application();
    static std::shared_ptr<GameEvents> Events();
    static std::shared_ptr<GameTicks> Ticks();
    static std::shared_ptr<Modules::IGameSound> Sound();
    static std::shared_ptr<Modules::IGameAds> Ads();
    static std::shared_ptr<Modules::IGameUI> UI();
    static std::shared_ptr<Modules::IAnalitics> Analitics();
    static std::shared_ptr<Modules::IGameStore> Store();
    /// The input module; empty unless the start-up asset selected an input mode.
    static std::shared_ptr<Processing::GameInput> Input();
    /// The localization module; empty until its data asset has been registered.
    static std::shared_ptr<Modules::ILocalization> Localization();

    static std::shared_ptr<platform::Object> Get(platform::Type t);
    template <class T>
    static std::shared_ptr<T> Get() {
        IGameCore* core = CurrentCore();
        return core ? core->template Get<T>() : nullptr;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> GetAll() {
        IGameCore* core = CurrentCore();
        return core ? core->template GetAll<T>() : std::vector<std::shared_ptr<T>>{};
    }
    template <class T>
    static std::shared_ptr<T> Add() {
        IGameCore* core = CurrentCore();
        return core ? core->template Add<T>() : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> Add(std::shared_ptr<T> obj) {
        IGameCore* core = CurrentCore();
        return core ? core->Add(std::move(obj)) : nullptr;
    }
    static void Remove(const std::shared_ptr<platform::Object>& obj);

protected:
    static IGameCore* CurrentCore();
    static void SetCurrentCore(IGameCore* core);
    static std::shared_ptr<platform::Object> Service(platform::Type t);
    /// The module filed under service interface T, as a T; empty if none is, or it is not a T.
    template <class T>
    static std::shared_ptr<T> ServiceOf() {
        return std::dynamic_pointer_cast<T>(Service(platform::Type::Of<T>()));
    }
};

/// The locator over a game's own options class.
template <class TOptions>
class GameServiceLocatorOf : public ServiceLocatorBase {
public:
    /// The module filed under DataOptions, or empty when it is not a TOptions.
    static std::shared_ptr<TOptions> Options() {
        return std::dynamic_pointer_cast<TOptions>(Service(platform::Type::Of<DataOptions>()));
    }
};

class GameServiceLocator : public GameServiceLocatorOf<DataOptions> {};

}  // namespace Quorvel
