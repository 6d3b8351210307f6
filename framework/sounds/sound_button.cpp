/*
 * Routes a click or a press to the sound service, whichever _event selects; with None neither
 * plays, and without a service OnPlay does nothing.
 */
#include "framework/sounds/sound_button.h"

#include "framework/core/game.h"
#include "framework/sounds/i_game_sound.h"

namespace Quorvel::Sounds {

void SoundButton::OnPointerClick(platform::PointerEventData&) {
    if (_event == EventType::Click) OnPlay();
}

void SoundButton::OnPointerDown(platform::PointerEventData&) {
    if (_event == EventType::Down) OnPlay();
}

void SoundButton::OnPlay() {
    if (auto service = Game::Sound()) service->Play(sound);
}

}  // namespace Quorvel::Sounds
