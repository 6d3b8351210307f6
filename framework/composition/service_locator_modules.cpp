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

}  // namespace Quorvel
