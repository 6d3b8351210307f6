/*
 * Gives static access to the current core, the shared state flags and the application events. The
 * module getters go through Service, which asks the core for an object of the given type, and then
 * cast the answer. A core must be set with SetCurrentCore first; without one, module lookups
 * return empty, while State and Application still work.
 */
#include "framework/core/game_service_locator.h"

#include "framework/ads/i_game_ads.h"
#include "framework/core/application_events.h"
#include "framework/core/game_events.h"
#include "framework/core/game_state.h"
#include "framework/core/game_ticks.h"
#include "framework/core/i_game_core.h"
#include "framework/input/game_input.h"
#include "framework/localization/i_localization.h"
#include "framework/services/i_analitics.h"
#include "framework/sounds/i_game_sound.h"
#include "framework/store/i_game_store.h"
#include "framework/ui/i_game_ui.h"

namespace Quorvel {
namespace {

// Not owned: it must be set back to null before the core dies, or lookups would follow a dangling
// pointer.
IGameCore* g_core = nullptr;

}  // namespace

// Built on first use, so it can be called before any core exists; each call returns the same
// object.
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

std::shared_ptr<GameEvents> ServiceLocatorBase::Events() {
    return std::static_pointer_cast<GameEvents>(Service(platform::Type::Of<GameEvents>()));
}

std::shared_ptr<GameTicks> ServiceLocatorBase::Ticks() {
    return std::static_pointer_cast<GameTicks>(Service(platform::Type::Of<GameTicks>()));
}

std::shared_ptr<Modules::IGameSound> ServiceLocatorBase::Sound() {
    // A dynamic cast can cross from platform::Object to an interface that is not derived from it;
    // a static one cannot.
    return std::dynamic_pointer_cast<Modules::IGameSound>(Service(platform::Type::Of<Modules::IGameSound>()));
}

std::shared_ptr<Modules::IGameAds> ServiceLocatorBase::Ads() {
    return std::dynamic_pointer_cast<Modules::IGameAds>(Service(platform::Type::Of<Modules::IGameAds>()));
}

std::shared_ptr<Modules::IGameUI> ServiceLocatorBase::UI() {
    return std::dynamic_pointer_cast<Modules::IGameUI>(Service(platform::Type::Of<Modules::IGameUI>()));
}

std::shared_ptr<Modules::IAnalitics> ServiceLocatorBase::Analitics() {
    return std::dynamic_pointer_cast<Modules::IAnalitics>(Service(platform::Type::Of<Modules::IAnalitics>()));
}

std::shared_ptr<Modules::IGameStore> ServiceLocatorBase::Store() {
    return std::dynamic_pointer_cast<Modules::IGameStore>(Service(platform::Type::Of<Modules::IGameStore>()));
}

std::shared_ptr<Processing::GameInput> ServiceLocatorBase::Input() {
    return std::dynamic_pointer_cast<Processing::GameInput>(Service(platform::Type::Of<Processing::GameInput>()));
}

std::shared_ptr<Modules::ILocalization> ServiceLocatorBase::Localization() {
    return std::dynamic_pointer_cast<Modules::ILocalization>(Service(platform::Type::Of<Modules::ILocalization>()));
}

// Unlike Service, this asks for any registered object, and with GameRegistry as the core it may
// create a type marked for creation on request.
std::shared_ptr<platform::Object> ServiceLocatorBase::Get(platform::Type t) { return g_core ? g_core->Get(t) : nullptr; }

void ServiceLocatorBase::Remove(const std::shared_ptr<platform::Object>& obj) {
    if (g_core) g_core->Remove(obj);
}

}  // namespace Quorvel
