#pragma once

namespace platform {
class Transform;
}

namespace Sources {

/// The ads consent window, laid out for 9:16 under the game's UI canvas (the one holding the UI
/// module, so the module finds and registers it): a dimmed backdrop that takes every press, a
/// panel with the title, the notice, the age line and the two answers.
void BuildAdsConsentWindow(platform::Transform* canvas);

}  // namespace Sources
