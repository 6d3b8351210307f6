/*
 * Hands the listeners gathered early over to the real ads module; the cast is checked before the
 * first move, so a mismatched module leaves the lists untouched.
 */
#include "framework/ads/dummy_game_module_ads.h"

#include "framework/core/game.h"

namespace Quorvel::Dummies {

void DummyGameModuleAds::CloneEventsTo(IGameModule& module) {
    auto* ads = dynamic_cast<Modules::IGameAds*>(&module);
    if (ads == nullptr) {
        Game::Trace(LogLevel::Warning, "DummyGameModuleAds: replacement is not an ads module, listeners kept");
        return;
    }
    _onClose.MoveListenersTo(ads->OnClose());
    _onShow.MoveListenersTo(ads->OnShow());
    _onRewardedState.MoveListenersTo(ads->OnRewardedState());
}

}  // namespace Quorvel::Dummies
