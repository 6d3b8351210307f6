// The locator's module getters. They need each module's service interface, which the kernel
// never includes, so they are defined here beside the core component that wires the modules.

#include "framework/ads/i_game_ads.h"
#include "framework/core/game_service_locator.h"
#include "framework/input/game_input.h"
#include "framework/localization/i_localization.h"
#include "framework/services/i_analitics.h"
#include "framework/sounds/i_game_sound.h"
#include "framework/store/i_game_store.h"
#include "framework/ui/i_game_ui.h"

namespace Quorvel {

std::shared_ptr<Modules::IGameSound> ServiceLocatorBase::Sound() {
    return ServiceOf<Modules::IGameSound>();
}

std::shared_ptr<Modules::IGameAds> ServiceLocatorBase::Ads() {
    return ServiceOf<Modules::IGameAds>();
}

std::shared_ptr<Modules::IGameUI> ServiceLocatorBase::UI() {
    return ServiceOf<Modules::IGameUI>();
}

std::shared_ptr<Modules::IAnalitics> ServiceLocatorBase::Analitics() {
    return ServiceOf<Modules::IAnalitics>();
}

std::shared_ptr<Modules::IGameStore> ServiceLocatorBase::Store() {
    return ServiceOf<Modules::IGameStore>();
}

std::shared_ptr<Processing::GameInput> ServiceLocatorBase::Input() {
    return ServiceOf<Processing::GameInput>();
}

std::shared_ptr<Modules::ILocalization> ServiceLocatorBase::Localization() {
    return ServiceOf<Modules::ILocalization>();
}

}  // namespace Quorvel
