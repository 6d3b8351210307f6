#pragma once
// The continue offer after the home's first fall: a rewarded video repairs the home and clears
// the field; declining (or a video not watched to the end) leads to the game-over screen. The
// game's clock stands still while it is open.

#include <optional>

#include "framework/core/event.h"
#include "framework/ui/window_base.h"
#include "platform/core/object.h"

namespace platform {
class Button;
}

namespace Sources {

class WindowOfferContinue : public Quorvel::UI::WindowBase {
public:
    /// Set in the scene: the button that starts the video.
    platform::Ref<platform::Button> m_continueBtn;
    /// Shown when the window closes on a game that was not continued; set by the screens' content.
    std::optional<platform::Type> m_gameOverScreen;

    void OnRewardedState(bool ready);
    void OnNoThanks();
    /// The continue button: asks for a rewarded video.
    void OnRestartForADS();
    void AdsCallbackContinue(bool succes, int value);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Close();

    Quorvel::ScopedListener m_onRewardedState;
};

}  // namespace Sources
