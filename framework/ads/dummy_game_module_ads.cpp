#include "framework/ads/dummy_game_module_ads.h"

#include "framework/core/game.h"
#include "platform/core/debug_assert.h"

namespace Quorvel::Dummies {

void DummyGameModuleAds::CloneEventsTo(IGameModule& module) {
    // The cast is checked before anything moves, so a failed one leaves the listener lists as they
    // were.
    auto* ads = dynamic_cast<Modules::IGameAds*>(&module);
    // Only a module filed under the same service interface replaces this one.
    AXE_DEBUG_ASSERT(ads != nullptr, "a module's ServiceInterface is an interface it does not implement");
    if (ads == nullptr) {
        Game::Trace(LogLevel::Warning, "DummyGameModuleAds: replacement is not an ads module, listeners kept");
        return;
    }
    _onClose.MoveListenersTo(ads->OnClose());
    _onShow.MoveListenersTo(ads->OnShow());
    _onRewardedState.MoveListenersTo(ads->OnRewardedState());
}

}  // namespace Quorvel::Dummies
