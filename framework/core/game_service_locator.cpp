/*
 * Holds the one core pointer behind the static locator and forwards lookups of modules and objects
 * to it. While that pointer is null they answer empty and Remove does nothing. State and
 * Application do not go through the core: each is built on first use.
 */
#include "framework/core/game_service_locator.h"

#include "framework/core/application_events.h"
#include "framework/core/game_events.h"
#include "framework/core/game_state.h"
#include "framework/core/game_ticks.h"
#include "framework/core/i_game_core.h"

namespace Quorvel {
namespace {

IGameCore* g_core = nullptr;

}  // namespace

GameState& ServiceLocatorBase::State() {
    static GameState state;
    return state;
}

ApplicationEvents& ServiceLocatorBase::Application() {
    static ApplicationEvents events;
    return events;
}

IGameCore* ServiceLocatorBase::CurrentCore() { return g_core; }

void ServiceLocatorBase::SetCurrentCore(IGameCore* core) { g_core = core; }

std::shared_ptr<platform::Object> ServiceLocatorBase::Service(platform::Type t) {
    return g_core ? g_core->GetService(t) : nullptr;
}

// The static cast checks nothing, so it relies on GetService returning a real GameEvents;
// ServiceOf is the checked way.
std::shared_ptr<GameEvents> ServiceLocatorBase::Events() {
    return std::static_pointer_cast<GameEvents>(Service(platform::Type::Of<GameEvents>()));
}

std::shared_ptr<GameTicks> ServiceLocatorBase::Ticks() {
    return std::static_pointer_cast<GameTicks>(Service(platform::Type::Of<GameTicks>()));
}

std::shared_ptr<platform::Object> ServiceLocatorBase::Get(platform::Type t) { return g_core ? g_core->Get(t) : nullptr; }

void ServiceLocatorBase::Remove(const std::shared_ptr<platform::Object>& obj) {
    if (g_core) g_core->Remove(obj);
}

}  // namespace Quorvel
