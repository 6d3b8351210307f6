/*
 * Mirrors the options record in the settings controls and writes the player's changes back at
 * once. Refresh carries data from the options to the controls; the handlers carry it the other
 * way, and those for toggles and language call Refresh again, because labels and sliders depend on
 * the new state. Closing the window saves the sessions.
 */
#include "game/screens/window_settings.h"

#include "framework/core/game.h"
#include "framework/localization/i_localization.h"
#include "framework/services/data_options.h"
#include "game/round/game.h"
#include "platform/scene/game_object.h"

namespace Sources {

void WindowSettings::OnShow() {
    WindowBase::OnShow();
    Refresh();
}

void WindowSettings::OnHide() {
    WindowBase::OnHide();
    // The options record is otherwise saved only on focus loss and quit; a crash must not undo it.
    if (Quorvel::IGameCore* core = Quorvel::Game::Core()) core->SaveSessions();
}

void WindowSettings::Refresh() {
    auto options = Game::Options();
    if (!options) return;
    // Without notify: filling the controls is not a change of the player's.
    if (auto* t = m_soundToggle.get()) t->SetIsOnWithoutNotify(!options->SoundMute());
    if (auto* t = m_musicToggle.get()) t->SetIsOnWithoutNotify(!options->MusicMute());
    if (auto* t = m_vibrationToggle.get()) t->SetIsOnWithoutNotify(options->Vibration());
    if (auto* t = m_notificationsToggle.get()) t->SetIsOnWithoutNotify(options->Notifications());
    // A muted channel keeps its stored volume on display, but its slider cannot be moved until the
    // sound is on again.
    if (auto* s = m_soundVolume.get()) {
        s->SetValueWithoutNotify(options->SoundVolume());
        s->SetInteractable(!options->SoundMute());
    }
    if (auto* s = m_musicVolume.get()) {
        s->SetValueWithoutNotify(options->MusicVolume());
        s->SetInteractable(!options->MusicMute());
    }
    // Comes after the toggles are set, because the labels are read from isOn().
    for (auto* t : {m_soundToggle.get(), m_musicToggle.get(), m_vibrationToggle.get(), m_notificationsToggle.get()})
        if (t) SetSwitchLabel(t, t->isOn());
    auto localization = Game::Localization();
    if (auto* name = m_languageName.get(); name && localization) name->text = localization->CurrentLanguage().localizedName;
}

// Expects a non-null toggle. The text sits on a child named "Label"; a toggle without one is left
// as it is, and without localization plain "On" or "Off" is written.
void WindowSettings::SetSwitchLabel(platform::Toggle* toggle, bool on) {
    auto localization = Game::Localization();
    platform::Transform* label = toggle->transform()->Find("Label");
    auto* text = label ? label->gameObject()->GetComponent<platform::Text>() : nullptr;
    if (text) text->text = localization ? localization->Get(on ? "settings_on" : "settings_off") : (on ? "On" : "Off");
}

// The control says "sound on" while the record stores "muted", hence the inversion here and in
// Refresh: on = true stores mute = false.
void WindowSettings::OnSoundToggle(bool on) {
    if (auto options = Game::Options()) options->SetSoundMute(!on);
    Refresh();
}

// No Refresh here: the slider already shows the value, and no other control depends on it.
void WindowSettings::OnSoundVolume(float value) {
    if (auto options = Game::Options()) options->SetSoundVolume(value);
}

void WindowSettings::OnMusicToggle(bool on) {
    if (auto options = Game::Options()) options->SetMusicMute(!on);
    Refresh();
}

void WindowSettings::OnMusicVolume(float value) {
    if (auto options = Game::Options()) options->SetMusicVolume(value);
}

void WindowSettings::OnVibrationToggle(bool on) {
    if (auto options = Game::Options()) options->SetVibration(on);
    Refresh();
}

void WindowSettings::OnNotificationsToggle(bool on) {
    if (auto options = Game::Options()) options->SetNotifications(on);
    Refresh();
}

void WindowSettings::OnNextLanguage() { StepLanguage(1); }

void WindowSettings::OnPreviousLanguage() { StepLanguage(-1); }

void WindowSettings::StepLanguage(int direction) {
    auto localization = Game::Localization();
    if (!localization || localization->Languages().empty()) return;
    const auto& languages = localization->Languages();
    const int count = static_cast<int>(languages.size());
    // If no listed key matches the current language, the step counts from the first entry.
    int current = 0;
    for (int i = 0; i < count; ++i)
        if (languages[static_cast<std::size_t>(i)].key == localization->CurrentLanguage().key) current = i;
    // Wraps at both ends. The extra + count is needed because % keeps the sign in C++: with 3
    // languages, stepping back from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the last one.
    const int next = ((current + direction) % count + count) % count;
    // The localization keeps the choice in the preferences itself.
    localization->Set(languages[static_cast<std::size_t>(next)]);
    // Shows the new language's name and rewrites the switch labels in it.
    Refresh();
}

void WindowSettings::OnClose() { Hide(); }

}  // namespace Sources
