/*
 * Hands the scene and options events to SendEvent instead of firing them directly, and empties the
 * listener lists on Reset.
 */
#include "framework/core/application_events.h"

#include "framework/core/game_events_extention.h"

namespace Quorvel {

void ApplicationEvents::FireOnSceneLoaded(const std::string& value) { SendEvent(_onSceneLoaded, value); }

// Events are cleared one by one, so a new one needs its own line here.
void ApplicationEvents::Reset() {
    _onFocus.Clear();
    _onPause.Clear();
    _onSceneLoaded.Clear();
    _onChangeOptions.Clear();
    _onClosing.Clear();
    _onPrepareSavingData.Clear();
}

void ApplicationEvents::FireOnChangeOptions(DataOptions& options) { SendEvent(_onChangeOptions, options); }

}  // namespace Quorvel
